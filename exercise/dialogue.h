// The matrix exercise: a console dialogue over an 8 x 8 matrix of integers.
// It runs on the streams, console and random source it is given, so tests can drive it in-process.
#pragma once

#include <iosfwd>
#include <string>

namespace exercise {

// The console functions the dialogue calls: clear the screen first, wait for a key last.
class Console {
public:
    virtual void ClearScreen() = 0;
    virtual void WaitForKey() = 0;

protected:
    ~Console() = default;
};

// The random numbers of the random path: seeded once, then one non-negative draw per element.
class RandomSource {
public:
    virtual void Seed() = 0;
    virtual long Draw() = 0;

protected:
    ~RandomSource() = default;
};

struct DialogueIo {
    std::istream& in;
    std::ostream& out;
    Console& console;
    RandomSource& random;
    // Once a read of `in` has failed for a system reason, the system's words for it; otherwise empty or null.
    const std::string* input_failure = nullptr;
};

// Reports the first failed read with runtime::ReportError.
void RunDialogue(const DialogueIo& io);

// The dialogue on std::cin, std::cout and std::cerr, with the runtime's console and a clock-seeded generator.
void RunDialogueOnConsole();

}  // namespace exercise
