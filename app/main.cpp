// The program's entry point: creates the main form, whose creation runs the dialogue, then runs it.
#include "app/Unit1.h"

#ifdef _WIN32
#include "runtime/console_win32.h"
#include "runtime/system_error.h"

#include <windows.h>
#else
#include "runtime/console_posix.h"
#endif

namespace {

#ifdef _WIN32
// DLLs load from the system folder alone, never from the current folder or the program's own, where a DLL
// with a system DLL's name could be planted. Then the console's controls end the program as on Windows.
void PrepareProcess()
{
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        throw Exception("SetDefaultDllDirectories failed: " + runtime::LastErrorText());
    if (!runtime::EndProgramOnConsoleControl())
        throw Exception("SetConsoleCtrlHandler failed: " + runtime::LastErrorText());
}
#else
// Descriptors 0-2 are taken before anything opens a file that could take their numbers.
void PrepareProcess()
{
    runtime::ProvideStandardDescriptors();
}
#endif

int RunProgram()
{
    try {
        PrepareProcess();
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return 1;
    } catch (...) {
        Application->ShowException(Exception(""));
        return 1;
    }
    return 0;
}

}  // namespace

#ifdef _WIN32
// A console program, so that Windows gives the dialogue the console of the shell that started it (which then
// waits for it) or else a console window of its own; the C runtime's start-up calls WinMain, as there is no main.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(); }
#else
int main() { return RunProgram(); }
#endif
