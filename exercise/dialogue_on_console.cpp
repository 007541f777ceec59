// Binds the dialogue to the process's standard streams and the runtime's console and generator.
#include "exercise/dialogue.h"

#include "runtime/console.h"
#include "runtime/diagnostics.h"
#include "runtime/exception.h"
#include "runtime/random.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace exercise {
namespace {

class RuntimeConsole final : public Console {
public:
    void ClearScreen() override { runtime::clrscr(); }
    void WaitForKey() override { runtime::getch(); }
};

class ClockSeededRandom final : public RandomSource {
public:
    void Seed() override { runtime::srand(static_cast<unsigned>(runtime::time(nullptr))); }
    long Draw() override { return runtime::_lrand(); }
};

// Passes everything on to standard output's own buffer, unbuffered itself, and notes the last byte, which
// tells a later message on standard error whether a line is open. The first write that fails keeps the
// system's words at once: by the end of the dialogue, later calls may have changed them.
class CheckedOutput final : public std::streambuf {
public:
    explicit CheckedOutput(std::streambuf& target) : target_(target) {}
    const std::string& Failure() const { return failure_; }

private:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        runtime::NoteStandardOutputEndsWith(traits_type::to_char_type(c));
        const int_type result = target_.sputc(traits_type::to_char_type(c));
        if (traits_type::eq_int_type(result, traits_type::eof()))
            KeepFailure();
        return result;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        if (count > 0)
            runtime::NoteStandardOutputEndsWith(text[count - 1]);
        const std::streamsize written = target_.sputn(text, count);
        if (written != count)
            KeepFailure();
        return written;
    }
    int sync() override
    {
        const int result = target_.pubsync();
        if (result != 0)
            KeepFailure();
        return result;
    }
    void KeepFailure()
    {
        if (failure_.empty())
            failure_ = runtime::LastErrorText();
    }

    std::streambuf& target_;
    std::string failure_;
};

// Reads standard input through the runtime, a byte at a time as the C stream's own buffer gives them, so
// that the key wait, reading the same stream when it is no terminal, takes the byte after the last number.
// The first read that fails for a system reason keeps the system's words at once.
class CheckedInput final : public std::streambuf {
public:
    const std::string& Failure() const { return failure_; }

private:
    int_type underflow() override
    {
        const int_type c = uflow();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            std::ungetc(c, stdin);
        return c;
    }
    int_type uflow() override
    {
        const int byte = runtime::ReadInputByte();
        if (byte != EOF)
            return byte;
        if (std::ferror(stdin) && failure_.empty())
            failure_ = runtime::LastErrorText();
        return traits_type::eof();
    }
    int_type pbackfail(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()) || std::ungetc(c, stdin) == EOF)
            return traits_type::eof();
        return c;
    }

    std::string failure_;
};

}  // namespace

void RunDialogueOnConsole()
{
    RuntimeConsole console;
    ClockSeededRandom random;
    CheckedOutput checked(*std::cout.rdbuf());
    std::ostream out(&checked);
    CheckedInput checked_input;
    std::istream in(&checked_input);
    in.tie(&out);  // as std::cin is tied to std::cout: what was written is out before a read waits
    RunDialogue({in, out, console, random, &checked_input.Failure()});
    // The dialogue's output is the program's result; showing the window after losing it would pass a
    // failure off as success.
    if (!out.flush())
        throw Exception(runtime::Translated("cannot write to standard output: {1}", {checked.Failure()}));
}

}  // namespace exercise
