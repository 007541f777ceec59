// The Windows console's part in the process's start: the program's answer to the console's controls.
#pragma once

namespace runtime {

// From now on, Ctrl-C, Ctrl-Break, closing the console window, logging off and shutting down end the program
// as Windows' default handler would, with STATUS_CONTROL_C_EXIT, after putting back the console's input
// modes if the key wait has changed them. Unlike Windows, Wine's default handler ends the program with 0.
// False when the handler cannot be installed; the system's last error says why.
bool EndProgramOnConsoleControl();

}  // namespace runtime
