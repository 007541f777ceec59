// The program's entry point: creates the main form, whose creation runs the dialogue, then runs it.
#include "app/Unit1.h"

#ifdef _WIN32
#include "runtime/console_win32.h"

#include <windows.h>
#else
#include "runtime/console_posix.h"
#endif

namespace {

int RunProgram()
{
    try {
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
// A windowed program started from the desktop has no standard streams; the dialogue gets a console first.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    runtime::ProvideConsole();
    return RunProgram();
}
#else
// Descriptors 0-2 are taken before anything opens a file that could take their numbers.
int main()
{
    runtime::ProvideStandardDescriptors();
    return RunProgram();
}
#endif
