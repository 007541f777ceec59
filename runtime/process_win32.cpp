// The process's start on Windows: where DLLs come from, what the console's controls do, and the mutex that
// tells the installer and the uninstaller that the program runs.
#include "runtime/process.h"

#include "runtime/console_win32.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <windows.h>

namespace runtime {
namespace {

// Held until the process ends, when Windows closes it; the installer and the uninstaller look for it by name
// and ask the user to close the program rather than fail on its file.
void AnnounceRunning()
{
    if (!CreateMutexW(nullptr, FALSE, L"" MATRIX_RUNNING_MUTEX))
        throw Exception(
            Translated("{1} failed for {2}: {3}", {"CreateMutexW", MATRIX_RUNNING_MUTEX, LastErrorText()}));
}

}  // namespace

void PrepareProcess()
{
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        throw Exception(Translated("{1} failed: {2}", {"SetDefaultDllDirectories", LastErrorText()}));
    if (!EndProgramOnConsoleControl())
        throw Exception(Translated("{1} failed: {2}", {"SetConsoleCtrlHandler", LastErrorText()}));
    AnnounceRunning();
}

}  // namespace runtime
