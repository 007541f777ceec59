// The process's start on Windows: where DLLs come from, and what the console's controls do.
#include "runtime/process.h"

#include "runtime/console_win32.h"
#include "runtime/system_error.h"

#include <windows.h>

namespace runtime {

std::string PrepareProcess()
{
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return "SetDefaultDllDirectories failed: " + LastErrorText();
    if (!EndProgramOnConsoleControl())
        return "SetConsoleCtrlHandler failed: " + LastErrorText();
    return "";
}

}  // namespace runtime
