// The program's entry point: answers a request for its usage or version, or else creates the main form,
// whose creation runs the dialogue, then runs it.
#include "app/Unit1.h"
#include "app/command_line.h"
#include "runtime/exception.h"
#include "runtime/process.h"
#include "runtime/translation.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#endif

#include <string>
#include <vector>

namespace {

// The arguments are answered, in the user's language, before anything else is done, so that a closed standard
// output fails the answer.
int RunProgram(const std::vector<std::string>& arguments, const command_line::Conventions& conventions)
{
    try {
        runtime::UseUsersLanguage();
        if (command_line::Answered(arguments, conventions))
            return 0;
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
// waits for it) or else a console window of its own; the C runtime's start-up calls WinMain, as there is no main,
// and splits the command line into __argv as it would for main.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunProgram({__argv + 1, __argv + __argc}, command_line::kWindowsConventions);
}
#else
int main(int argc, char** argv) { return RunProgram({argv + 1, argv + argc}, command_line::kPosixConventions); }
#endif
