// The program's entry point: runs the matrix dialogue once.
#include <dialogue.h>

#ifdef _WIN32
#include <console_win32.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    runtime::ProvideConsole();
#else
int main()
{
#endif
    exercise::RunDialogueOnConsole();
    return 0;
}
