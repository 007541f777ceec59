// The console-only reference of the start-up benchmark: the program's dialogue on the process's standard
// streams, with nothing of the forms layer or the window system linked in.
#include "exercise/dialogue.h"

int main()
{
    exercise::RunDialogueOnConsole();
    return 0;
}
