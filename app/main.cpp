// The program's entry point: runs the matrix dialogue once.
#include <dialogue.h>

int main()
{
    exercise::RunDialogueOnConsole();
    return 0;
}
