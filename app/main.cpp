// The program's entry point: creates the main form, whose creation runs the dialogue, then runs it.
#include "app/Unit1.h"
#include "runtime/exception.h"
#include "runtime/process.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int RunProgram()
{
    try {
        runtime::PrepareProcess();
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
