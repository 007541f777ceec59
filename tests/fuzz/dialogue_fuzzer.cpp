// Coverage-guided fuzzing of the dialogue: arbitrary standard input, a fixed random source.
// Besides the sanitizers' checks, every run's output must have the dialogue's shape.
#include "exercise/dialogue.h"
#include "tests/cerr_capture.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Reads the fuzzer's bytes in place, so a read past the input is a sanitizer report, not a copy's slack.
class InputBuffer : public std::streambuf {
public:
    InputBuffer(const std::uint8_t* data, std::size_t size)
    {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

class SilentConsole final : public exercise::Console {
public:
    void ClearScreen() override {}
    void WaitForKey() override {}
};

class CountingRandom final : public exercise::RandomSource {
public:
    void Seed() override {}
    long Draw() override { return next_++ * 7919 % 2147483647; }

private:
    long next_ = 0;
};

const std::string kPrompt = "Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2";

// A matrix row is eight numbers, each right-aligned in four characters or written whole when wider.
const std::string kField = "(?: {3}[0-9]| {2}-?[0-9]{1,2}| -?[0-9]{2,3}|-?[0-9]{3,})";
const std::string kMatrixRow = "(?:" + kField + "{8})";
std::string ReportLines()
{
    std::string lines = "summa yacheek [0-7] stroki =-?[0-9]+";
    for (char k = '0'; k <= '7'; ++k)
        lines += std::string("|stroka") + k + "=stolbcu" + k;
    return lines;
}
const std::string kReports = ReportLines();

// Every line the dialogue can write after its prompt; the echo's last row runs on into the next one.
const std::regex kLine("Vvodi massiv razmernost'u8i8|Massiv po random|" + kMatrixRow + "(?:" + kMatrixRow + "|" +
                       kReports + ")?|" + kReports + "|");
const std::regex kRejection("1 ili 2!!! -?[0-9]+ Neverno vvedeno chislo dla vibora");

[[noreturn]] void Fail(const std::string& problem, const std::string& output)
{
    std::cerr << problem << "\n--- output ---\n" << output << "\n---\n";
    std::abort();
}

void CheckShape(const std::string& output)
{
    if (output.rfind(kPrompt + "\n", 0) != 0)
        Fail("the output does not start with the prompt line", output);
    std::istringstream lines(output.substr(kPrompt.size() + 1));
    std::string line;
    while (std::getline(lines, line)) {
        const bool last = lines.eof();  // the one line without a line end
        if (last && std::regex_match(line, kRejection))
            continue;
        if (last && !line.empty())
            Fail("the output ends without a line end after: " + line, output);
        if (!std::regex_match(line, kLine))
            Fail("a line the dialogue never writes: " + line, output);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputBuffer input_buffer(data, size);
    std::istream in(&input_buffer);
    std::ostringstream out;
    SilentConsole console;
    CountingRandom random;
    {
        // The report of a failed read goes to std::cerr; kept off the fuzzer's own output.
        const test_support::CerrCapture diagnostics;
        exercise::RunDialogue({in, out, console, random});
    }
    CheckShape(out.str());
    return 0;
}
