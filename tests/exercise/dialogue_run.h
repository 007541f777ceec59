// Runs the dialogue in-process on a given input, recording what it wrote, when it used the console and
// the random source, and what input it left unread. Shared by the dialogue's tests.
#pragma once

#include "exercise/dialogue.h"
#include "runtime/random.h"
#include "tests/cerr_capture.h"

#include <sstream>
#include <string>
#include <vector>

namespace dialogue_test {

// Records each console call with the amount of output written before it.
class RecordingConsole final : public exercise::Console {
public:
    explicit RecordingConsole(const std::ostringstream& out) : out_(out) {}
    void ClearScreen() override { Record("ClearScreen"); }
    void WaitForKey() override { Record("WaitForKey"); }

    std::vector<std::string> calls;

private:
    void Record(const std::string& call) { calls.push_back(call + " after " + std::to_string(out_.str().size())); }

    const std::ostringstream& out_;
};

// The runtime's generator under a fixed seed; logs "S" per Seed and "D" per Draw.
// Seed 4 was picked because its first 64 draws give both ends of the range, -50 and 49.
class FixedSeedRandom final : public exercise::RandomSource {
public:
    void Seed() override
    {
        calls += 'S';
        runtime::srand(4u);
    }
    long Draw() override
    {
        calls += 'D';
        return runtime::_lrand();
    }

    std::string calls;
};

struct DialogueRun {
    std::string out;
    std::string diagnostics;
    std::vector<std::string> console_calls;
    std::string random_calls;
    std::string unread_input;
};

inline DialogueRun RunDialogueOn(const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    test_support::CerrCapture diagnostics;  // where the dialogue reports a failed read
    RecordingConsole console(out);
    FixedSeedRandom random;
    exercise::RunDialogue({in, out, console, random});
    in.clear();
    std::ostringstream unread;
    unread << in.rdbuf();
    return {out.str(), diagnostics.Text(), console.calls, random.calls, unread.str()};
}

}  // namespace dialogue_test
