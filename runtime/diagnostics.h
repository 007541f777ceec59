// The program's messages on standard error. Each starts with the program's name. The dialogue can leave
// standard output in the middle of a line (its rejection message and its last matrix row end without a line
// break); where both streams end up in one place (one terminal, or one pipe or file as after 2>&1), a message
// then starts on a line of its own. Standard output's bytes stay as the dialogue wrote them.
#pragma once

#include <string_view>

namespace runtime {

// Records the last byte written to standard output, which tells whether its last line is open.
void NoteStandardOutputEndsWith(char last_byte);

// Writes "matrix-exercise: MESSAGE" and a line end on standard error.
void ReportError(std::string_view message);

}  // namespace runtime
