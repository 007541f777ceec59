// The program's entry point: creates the main form, whose creation runs the dialogue, then runs it.
#include "Unit1.h"

#ifdef _WIN32
#include "runtime/console_win32.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    runtime::ProvideConsole();
#else
int main()
{
#endif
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
