/*
 * Turns the program's arguments into at most one text and writes it on standard output. Answered
 * gets that text from AnswerTo and takes an empty string to mean that the caller should go on and
 * run. The platforms differ only in the Conventions table passed in, which AnswerTo combines with
 * the shared usage text.
 */
#include "app/command_line.h"

#include "runtime/console.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <algorithm>

namespace command_line {
namespace {

using runtime::Translatable;
using runtime::Translated;

// Every text the command line answers with, in one place.
constexpr std::string_view kVersionText = MATRIX_PROGRAM_NAME " " MATRIX_VERSION "\n";
constexpr std::string_view kVersionSwitch = "--version";

// In the user's language, as the last lines of each platform's conventions below.
std::string UsageText()
{
    return Translated(
        "Usage: {1}\n"
        "An exercise on an 8 x 8 matrix of integers, then a window. In a text dialogue\n"
        "you type the matrix in (choice 1) or have it filled with random numbers\n"
        "(choice 2); the program reports every index whose row equals its column,\n"
        "multiplies the smallest element by ten, prints the sum of every row that holds\n"
        "a negative element, and waits for a key. Then it shows its window, Form1,\n"
        "until you close it.\n"
        "\n",
        {MATRIX_PROGRAM_NAME});
}

}  // namespace

// The text stays in English here, because this table is built before main has chosen a language;
// AnswerTo translates it and puts the program's name in place of {1}.
const Conventions kPosixConventions = {
    {"--help"},
    Translatable("It takes no options besides --help (this text) and --version; any other\n"
                 "argument is ignored. Its manual: man {1}\n"),
};
const Conventions kWindowsConventions = {
    {"/?", "--help"},
    Translatable("It takes no options besides /? or --help (this text) and --version; any\n"
                 "other argument is ignored. Its manual: README.txt, beside the program.\n"),
};

std::string AnswerTo(const std::vector<std::string>& arguments, const Conventions& conventions)
{
    // Matching is exact and the first match wins: "x --version --help" skips x and gives the
    // version, while "--HELP" matches nothing.
    for (const std::string& argument : arguments) {
        if (argument == kVersionSwitch)
            return std::string(kVersionText);
        const auto& help = conventions.help_switches;
        if (std::find(help.begin(), help.end(), argument) != help.end())
            return UsageText() + Translated(conventions.options_and_manual, {MATRIX_PROGRAM_NAME});
    }
    return "";
}

bool Answered(const std::vector<std::string>& arguments, const Conventions& conventions)
{
    const std::string answer = AnswerTo(arguments, conventions);
    // Empty can stand for "no request" because neither the version nor the usage text is ever
    // empty.
    if (answer.empty())
        return false;
    // The system's error text is fetched straight after the failed write, before another call can
    // change it.
    if (!runtime::WriteToStandardOutput(answer))
        throw Exception(Translated("cannot write to standard output: {1}", {runtime::LastErrorText()}));
    return true;
}

}  // namespace command_line
