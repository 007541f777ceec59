/*
 * Checks when runtime::ReportError puts a line break before a message, by pointing the process's
 * own standard output and error at temporary files and reading back what arrived. Each case only
 * tells the runtime how standard output ended, without writing anything there, then reports two
 * messages. The real descriptors must be back in place before the next case saves them again.
 */
#include "runtime/diagnostics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The program's streams sent to temporary files for as long as it lives: standard error to one, standard
// output to the same one or to another.
class RedirectedStreams {
public:
    explicit RedirectedStreams(bool one_file)
        : errors_(std::tmpfile()), output_(one_file ? nullptr : std::tmpfile()), saved_output_(dup(STDOUT_FILENO)),
          saved_errors_(dup(STDERR_FILENO))
    {
        // Text buffered earlier belongs to the real output; flushed after the switch, it would
        // land in the temporary file.
        std::fflush(stdout);
        dup2(fileno(output_ ? output_ : errors_), STDOUT_FILENO);
        dup2(fileno(errors_), STDERR_FILENO);
    }
    ~RedirectedStreams()
    {
        Restore();
        std::fclose(errors_);
        if (output_)
            std::fclose(output_);
    }
    RedirectedStreams(const RedirectedStreams&) = delete;
    RedirectedStreams& operator=(const RedirectedStreams&) = delete;

    // Puts the streams back, and returns what standard error got.
    std::string Errors()
    {
        Restore();
        std::string text;
        // The duplicated descriptors share this file's position, which the messages left at their
        // end.
        std::rewind(errors_);
        for (int c = std::fgetc(errors_); c != EOF; c = std::fgetc(errors_))
            text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        // A negative descriptor marks the streams as already restored, so the destructor's call
        // after Errors() does nothing.
        if (saved_output_ < 0)
            return;
        std::cerr.flush();
        dup2(saved_output_, STDOUT_FILENO);
        dup2(saved_errors_, STDERR_FILENO);
        close(saved_output_);
        close(saved_errors_);
        saved_output_ = saved_errors_ = -1;
    }

    std::FILE* errors_;
    std::FILE* output_;
    int saved_output_;
    int saved_errors_;
};

struct ReportCase {
    const char* name;
    bool one_file;
    char output_ends_with;
    const char* errors;
};

const ReportCase kReports[] = {
    {"an open line, in one file: the first message starts a line", true, 'x',
     "\n" MATRIX_PROGRAM_NAME ": first\n" MATRIX_PROGRAM_NAME ": second\n"},
    {"a whole line, in one file", true, '\n', MATRIX_PROGRAM_NAME ": first\n" MATRIX_PROGRAM_NAME ": second\n"},
    {"an open line, in two files", false, 'x', MATRIX_PROGRAM_NAME ": first\n" MATRIX_PROGRAM_NAME ": second\n"},
};

TEST(Diagnostics, StartsAMessageOnALineOfItsOwnOnlyAfterAnOpenLine)
{
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.name);
        RedirectedStreams streams(c.one_file);
        runtime::NoteStandardOutputEndsWith(c.output_ends_with);
        runtime::ReportError("first");
        runtime::ReportError("second");
        // Errors() restores the streams before the comparison, so a mismatch is printed to the
        // real output.
        EXPECT_EQ(c.errors, streams.Errors());
    }
}

}  // namespace
