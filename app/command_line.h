// What the program answers on its command line before anything else: a request for its usage or its
// version. It takes no options; every other argument is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command_line {

// How a platform spells the request for usage, and where its manual is.
struct Conventions {
    std::vector<std::string_view> help_switches;
    const char* options_and_manual;  // the usage's last lines, in English: the options there are, and the manual
};
extern const Conventions kPosixConventions;    // --help; the man page
extern const Conventions kWindowsConventions;  // /? and --help; README.txt beside the program

// The text to write on standard output instead of running, for the first argument that asks for the usage
// or the version; empty when none does.
std::string AnswerTo(const std::vector<std::string>& arguments, const Conventions& conventions);

// Writes the answer to the arguments on standard output, if they ask for one; true when they did. A write
// that fails throws Exception.
bool Answered(const std::vector<std::string>& arguments, const Conventions& conventions);

}  // namespace command_line
