// The process's start on Windows: where DLLs come from, and what the console's controls do.
#include "runtime/process.h"

#include "runtime/console_win32.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"

#include <windows.h>

namespace runtime {

void PrepareProcess()
{
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        throw Exception("SetDefaultDllDirectories failed: " + LastErrorText());
    if (!EndProgramOnConsoleControl())
        throw Exception("SetConsoleCtrlHandler failed: " + LastErrorText());
}

}  // namespace runtime
