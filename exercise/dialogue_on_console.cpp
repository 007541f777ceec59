// Binds the dialogue to the process's standard streams and the runtime's console and generator.
#include "dialogue.h"

#include <console.h>
#include <random.h>

#include <iostream>

namespace exercise {
namespace {

class RuntimeConsole final : public Console {
public:
    void ClearScreen() override { runtime::clrscr(); }
    void WaitForKey() override { runtime::getch(); }
};

class ClockSeededRandom final : public RandomSource {
public:
    void Seed() override { runtime::srand(static_cast<unsigned>(runtime::time(nullptr))); }
    long Draw() override { return runtime::_lrand(); }
};

}  // namespace

void RunDialogueOnConsole()
{
    RuntimeConsole console;
    ClockSeededRandom random;
    RunDialogue({std::cin, std::cout, std::cerr, console, random});
}

}  // namespace exercise
