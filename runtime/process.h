// What the entry point does first, before the dialogue or anything else opens a file or loads a library.
#pragma once

namespace runtime {

// Readies the process for the dialogue and the window. On POSIX, each of descriptors 0-2 that is closed is
// opened on /dev/null, as otherwise the next file opened (the X connection, say) would take its number and
// the dialogue would read or write that file. On Windows, DLLs are loaded from the system folder alone,
// never from the current folder or the program's, where one with a system DLL's name could be planted; and
// the console's controls end the program as Windows' default handler does; and the program holds a mutex
// named MATRIX_RUNNING_MUTEX until it ends, by which its installer finds a running copy.
// A step that fails throws Exception, saying what failed in the system's words.
void PrepareProcess();

}  // namespace runtime
