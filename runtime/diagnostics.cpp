#include "runtime/diagnostics.h"

#include "runtime/console.h"

#include <string>

namespace runtime {
namespace {

bool output_line_open = false;

}  // namespace

void NoteStandardOutputEndsWith(char last_byte) { output_line_open = last_byte != '\n'; }

void ReportError(std::string_view message)
{
    // Written in one piece, so that no other output comes between the line break and the message.
    std::string line = output_line_open && OutputAndErrorsInOneFile() ? "\n" : "";
    line.append(MATRIX_PROGRAM_NAME ": ").append(message).append("\n");
    WriteToStandardError(line);
    output_line_open = false;
}

}  // namespace runtime
