// Tests of the command line's answers: which arguments ask for the usage or the version on each platform,
// and that every other argument is left to the program, which ignores it.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using command_line::AnswerTo;
using command_line::kPosixConventions;
using command_line::kWindowsConventions;

enum class Answer { kNone, kUsage, kVersion };

Answer AnswerKind(const std::string& text)
{
    if (text.empty())
        return Answer::kNone;
    if (text == "matrix-exercise 1.0.0\n")
        return Answer::kVersion;
    EXPECT_EQ(0u, text.find("Usage: matrix-exercise\n")) << text;
    return Answer::kUsage;
}

struct Case {
    std::vector<std::string> arguments;
    Answer on_posix;
    Answer on_windows;
};

const Case kCases[] = {
    {{}, Answer::kNone, Answer::kNone},
    {{"--help"}, Answer::kUsage, Answer::kUsage},
    {{"--version"}, Answer::kVersion, Answer::kVersion},
    {{"/?"}, Answer::kNone, Answer::kUsage},
    // Only the exact words: no abbreviation, no other case, no Windows spelling of the version.
    {{"--he"}, Answer::kNone, Answer::kNone},
    {{"--HELP"}, Answer::kNone, Answer::kNone},
    {{"-h"}, Answer::kNone, Answer::kNone},
    {{"/version"}, Answer::kNone, Answer::kNone},
    {{"--help=x"}, Answer::kNone, Answer::kNone},
    // Anywhere among ignored arguments; the first request wins.
    {{"file", "--version"}, Answer::kVersion, Answer::kVersion},
    {{"--version", "--help"}, Answer::kVersion, Answer::kVersion},
    {{"/?", "--version"}, Answer::kVersion, Answer::kUsage},
};

TEST(CommandLine, AnswersTheRequestsOfEachPlatform)
{
    for (const Case& c : kCases) {
        std::string joined;
        for (const std::string& argument : c.arguments)
            joined += "'" + argument + "' ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(c.on_posix, AnswerKind(AnswerTo(c.arguments, kPosixConventions)));
        EXPECT_EQ(c.on_windows, AnswerKind(AnswerTo(c.arguments, kWindowsConventions)));
    }
}

// The usage says where the manual is, as each platform keeps it, and ends with a line end.
TEST(CommandLine, UsageNamesThePlatformsManual)
{
    const std::string posix = AnswerTo({"--help"}, kPosixConventions);
    const std::string windows = AnswerTo({"--help"}, kWindowsConventions);
    EXPECT_NE(std::string::npos, posix.find("Its manual: man matrix-exercise\n")) << posix;
    EXPECT_NE(std::string::npos, windows.find("Its manual: README.txt")) << windows;
    EXPECT_EQ(std::string::npos, posix.find("/?")) << posix;
    EXPECT_EQ('\n', windows.back());
}

}  // namespace
