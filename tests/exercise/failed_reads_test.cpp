// Every read of the dialogue failing in each way a read can fail: the choice, then the 64 elements.
// A failed read gives 0 and leaves the input failed, so the run must look like a clean one whose input
// has 0 for that read and for every read after it.
#include "tests/exercise/dialogue_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kReads = 1 + 64;  // the choice, then the elements row by row

using dialogue_test::DialogueRun;
using dialogue_test::RunDialogueOn;

// The values typed for a clean run: choice 1, then elements that are all different from 0, with a
// negative in every row, so that a zero in their place shows in the echo, the analysis and the display.
std::string CleanValue(int read)
{
    if (read == 0)
        return "1";
    return std::to_string(read % 2 == 0 ? -read : read);
}

// The clean input for reads 0 .. count-1, each followed by a space.
std::string CleanInput(int count)
{
    std::string input;
    for (int read = 0; read < count; ++read)
        input += CleanValue(read) + " ";
    return input;
}

std::string NameOfRead(int read)
{
    if (read == 0)
        return "the choice";
    const int element = read - 1;
    return "the element of row " + std::to_string(element / 8) + ", column " + std::to_string(element % 8);
}

std::string DiagnosticFor(const std::string& name, const std::string& cause)
{
    return "matrix-exercise: could not read " + name + ": " + cause + "; it and every later value are taken as 0\n";
}

// Each way a read fails and the cause the diagnostic names; `text` is what stands where the number should
// be, and the clean values of the reads after it follow unless the input ends there.
struct FailingRead {
    const char* way;
    const char* text;
    bool input_ends;
    const char* cause;
};
const FailingRead kFailingReads[] = {
    {"text", "abc", false, "not a number"},
    {"a number above the 32-bit range", "2147483648", false, "the number is outside the 32-bit range"},
    {"a number below the 32-bit range", "-99999999999", false, "the number is outside the 32-bit range"},
    {"the end of input", "", true, "standard input ended"},
    {"the end of input after blanks", " \n\t ", true, "standard input ended"},
    {"a sign without digits", "- ", false, "not a number"},
    {"a sign at the end of input", "-", true, "not a number"},
};

std::string LaterInput(int failing_read)
{
    std::string later;
    for (int read = failing_read + 1; read < kReads; ++read)
        later += CleanValue(read) + " ";
    return later;
}

TEST(FailedReads, RunAsIfThatReadAndAllLaterOnesWereZero)
{
    for (const FailingRead& failing : kFailingReads) {
        for (int k = 0; k < kReads; ++k) {
            SCOPED_TRACE(std::string(failing.way) + " for " + NameOfRead(k));
            const std::string later = failing.input_ends ? "" : LaterInput(k);
            const DialogueRun run = RunDialogueOn(CleanInput(k) + failing.text + (failing.input_ends ? "" : " " + later));

            std::string zeros_from_k = CleanInput(k);
            for (int read = k; read < kReads; ++read)
                zeros_from_k += "0 ";
            const DialogueRun clean = RunDialogueOn(zeros_from_k);

            EXPECT_EQ(clean.out, run.out);
            EXPECT_EQ(clean.console_calls, run.console_calls);
            EXPECT_EQ("", run.random_calls);
            EXPECT_EQ(DiagnosticFor(NameOfRead(k), failing.cause), run.diagnostics);
            EXPECT_EQ("", clean.diagnostics);
            EXPECT_TRUE(run.unread_input.ends_with(later)) << "unread: '" << run.unread_input << "'";
            // A failed element still ends the dialogue with the key wait, after everything it wrote.
            if (k > 0) {
                const std::vector<std::string> expected_calls = {"ClearScreen after 0",
                                                                 "WaitForKey after " + std::to_string(run.out.size())};
                EXPECT_EQ(expected_calls, run.console_calls);
            }
        }
    }
}

constexpr char kChoicePrompt[] = "Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2\n";
constexpr char kMatrixPrompt[] = "Vvodi massiv razmernost'u8i8\n\n\n\n\n\n\n\n\n";
constexpr char kOnes[] = "   1   1   1   1   1   1   1   1";
constexpr char kZeros[] = "   0   0   0   0   0   0   0   0";
constexpr char kEveryRowEqualsItsColumn[] = "stroka0=stolbcu0\nstroka1=stolbcu1\nstroka2=stolbcu2\nstroka3=stolbcu3\n"
                                            "stroka4=stolbcu4\nstroka5=stolbcu5\nstroka6=stolbcu6\nstroka7=stolbcu7\n";

// A sign and then a number after a space is not a negative number.
TEST(FailedReads, ChoiceOfASignWithoutDigitsIsRejectedAsZeroWithoutAKeyWait)
{
    const DialogueRun run = RunDialogueOn("- 1\n");

    EXPECT_EQ(std::string(kChoicePrompt) + "1 ili 2!!! 0 Neverno vvedeno chislo dla vibora", run.out);
    EXPECT_EQ("matrix-exercise: could not read the choice: not a number; it and every later value are taken as 0\n",
              run.diagnostics);
    EXPECT_EQ(std::vector<std::string>{"ClearScreen after 0"}, run.console_calls);
}

TEST(FailedReads, InputEndingBeforeTheLastElementLeavesItZero)
{
    std::string ones;
    for (int i = 0; i < 63; ++i)
        ones += "1 ";
    const DialogueRun run = RunDialogueOn("1\n" + ones);

    // Still symmetric, so every row equals its column; the minimum 0 scales to 0; nothing is negative.
    const std::string last_row = "   1   1   1   1   1   1   1   0";
    std::string expected = std::string(kChoicePrompt) + kMatrixPrompt;
    for (int r = 0; r < 7; ++r)
        expected += std::string("\n") + kOnes;
    expected += "\n" + last_row;
    expected += kEveryRowEqualsItsColumn;
    for (int r = 0; r < 7; ++r)
        expected += std::string(kOnes) + "\n";
    expected += last_row + "\n";
    EXPECT_EQ(expected, run.out);
    EXPECT_EQ("matrix-exercise: could not read the element of row 7, column 7: standard input ended; it and "
              "every later value are taken as 0\n",
              run.diagnostics);
}

TEST(FailedReads, SignWithoutDigitsInTheFirstElementZerosTheWholeMatrix)
{
    std::string ones;
    for (int i = 0; i < 63; ++i)
        ones += " 1";
    const DialogueRun run = RunDialogueOn("1\n-" + ones + "\n");

    std::string expected = std::string(kChoicePrompt) + kMatrixPrompt;
    for (int r = 0; r < 8; ++r)
        expected += std::string("\n") + kZeros;
    expected += kEveryRowEqualsItsColumn;
    for (int r = 0; r < 8; ++r)
        expected += std::string(kZeros) + "\n";
    EXPECT_EQ(expected, run.out);
    EXPECT_EQ("matrix-exercise: could not read the element of row 0, column 0: not a number; it and every "
              "later value are taken as 0\n",
              run.diagnostics);
    EXPECT_EQ(ones + "\n", run.unread_input);
}

}  // namespace
