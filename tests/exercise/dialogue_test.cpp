// In-process tests of the matrix dialogue: the transcripts in tests/transcripts, a lone minimum at
// several places, and the random path.
// Needs TRANSCRIPTS_DIR, the directory of the transcripts, defined by the build.
#include "tests/exercise/dialogue_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dialogue_test::DialogueRun;
using dialogue_test::RunDialogueOn;

constexpr char kChoicePrompt[] = "Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2\n";
const std::string kRandomHeading = std::string(kChoicePrompt) + "Massiv po random\n";

std::optional<std::string> ReadTranscriptFile(const std::string& file_name)
{
    std::ifstream file(std::string(TRANSCRIPTS_DIR) + "/" + file_name, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Each transcript, and whether its dialogue gets as far as the key wait (an invalid choice stops before it).
// A <name>.err file holds the diagnostic line a transcript expects; without one, there must be none.
struct Transcript {
    const char* name;
    bool waits_for_key;
};
const Transcript kTranscripts[] = {
    {"all_minus_one", true},
    {"symmetric", true},
    {"no_row_equals_column", true},
    {"repeated_minimum", true},
    {"minimum_zero_no_negatives", true},
    {"negative_minimum_changes_sum", true},
    {"scaling_wraps_to_negative", true},
    {"scaling_wraps_to_positive", true},
    {"wide_numbers", true},
    {"one_line", true},
    {"text_in_matrix", true},
    {"sign_without_digits_in_matrix", true},
    {"input_ends_in_matrix", true},
    {"choice_0", false},
    {"choice_minus_1", false},
    {"choice_3", false},
    {"choice_out_of_range", false},
    {"choice_text", false},
    {"choice_empty", false},
};

TEST(DialogueTranscripts, WriteTheirOutputAndDiagnosticsBetweenClearScreenAndKeyWait)
{
    for (const Transcript& transcript : kTranscripts) {
        SCOPED_TRACE(transcript.name);
        const std::string name = transcript.name;
        const std::optional<std::string> input = ReadTranscriptFile(name + ".in");
        const std::optional<std::string> expected_out = ReadTranscriptFile(name + ".out");
        ASSERT_TRUE(input && expected_out) << "missing " << name << ".in or .out";

        const DialogueRun run = RunDialogueOn(*input);

        EXPECT_EQ(*expected_out, run.out);
        EXPECT_EQ(ReadTranscriptFile(name + ".err").value_or(""), run.diagnostics);
        std::vector<std::string> expected_calls = {"ClearScreen after 0"};
        if (transcript.waits_for_key)
            expected_calls.push_back("WaitForKey after " + std::to_string(expected_out->size()));
        EXPECT_EQ(expected_calls, run.console_calls);
        EXPECT_EQ("", run.random_calls);
    }
}

// A matrix of ones with -5 alone at one place: only its row is summed, and the final display shows
// every row as typed but that one, which shows -50 where the -5 was.
struct LoneMinimum {
    int row;
    int column;
    const char* sum_line;
    const char* displayed_row;
};
const LoneMinimum kLoneMinima[] = {
    {0, 0, "summa yacheek 0 stroki =-43\n", " -50   1   1   1   1   1   1   1"},
    {5, 0, "summa yacheek 5 stroki =-43\n", " -50   1   1   1   1   1   1   1"},
    {3, 7, "summa yacheek 3 stroki =-43\n", "   1   1   1   1   1   1   1 -50"},
    {7, 7, "summa yacheek 7 stroki =-43\n", "   1   1   1   1   1   1   1 -50"},
};

TEST(DialogueOnKeyboard, ScalesALoneMinimumWhereverItIs)
{
    constexpr char kRowOfOnes[] = "   1   1   1   1   1   1   1   1";
    for (const LoneMinimum& c : kLoneMinima) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
        std::string typed = "1\n";
        std::string expected_end = c.sum_line;
        for (int r = 0; r < 8; ++r) {
            for (int column = 0; column < 8; ++column)
                typed += r == c.row && column == c.column ? "-5 " : "1 ";
            typed += "\n";
            expected_end += std::string(r == c.row ? c.displayed_row : kRowOfOnes) + "\n";
        }

        const std::string out = RunDialogueOn(typed).out;

        ASSERT_GE(out.size(), expected_end.size()) << out;
        EXPECT_EQ(expected_end, out.substr(out.size() - expected_end.size()));
    }
}

// The random path's output after its heading: the eight rows it displays, then everything else.
struct RandomDisplay {
    std::vector<std::string> rows;
    std::string after_rows;
};

RandomDisplay SplitAfterHeading(const std::string& out)
{
    RandomDisplay display;
    std::size_t row_start = kRandomHeading.size();
    for (int r = 0; r < 8; ++r) {
        const std::size_t row_end = out.find('\n', row_start);
        if (row_end == std::string::npos)
            break;
        display.rows.push_back(out.substr(row_start, row_end - row_start));
        row_start = row_end + 1;
    }
    display.after_rows = out.substr(row_start);
    return display;
}

TEST(DialogueAtRandom, SeedsOnceThenShowsEightRowsOfValuesFromMinus50To49)
{
    const DialogueRun run = RunDialogueOn("2\n");

    EXPECT_EQ("S" + std::string(64, 'D'), run.random_calls);
    ASSERT_TRUE(run.out.starts_with(kRandomHeading)) << run.out;
    const RandomDisplay display = SplitAfterHeading(run.out);
    ASSERT_EQ(8u, display.rows.size()) << run.out;
    std::vector<int> values;
    for (const std::string& row : display.rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(32u, row.size());
        std::istringstream fields(row);
        for (int value = 0; fields >> value;)
            values.push_back(value);
    }
    ASSERT_EQ(64u, values.size());
    EXPECT_EQ(-50, *std::min_element(values.begin(), values.end()));
    EXPECT_EQ(49, *std::max_element(values.begin(), values.end()));
    EXPECT_EQ("", run.diagnostics);
    const std::vector<std::string> expected_calls = {"ClearScreen after 0",
                                                     "WaitForKey after " + std::to_string(run.out.size())};
    EXPECT_EQ(expected_calls, run.console_calls);
}

TEST(DialogueAtRandom, AnalysesItsMatrixAsTheKeyboardPathDoes)
{
    const std::string random_out = RunDialogueOn("2\n").out;
    const RandomDisplay display = SplitAfterHeading(random_out);
    ASSERT_EQ(8u, display.rows.size()) << random_out;

    std::string typed = "1\n";
    std::string echo;
    for (const std::string& row : display.rows) {
        typed += row + "\n";
        echo += "\n" + row;
    }
    // The keyboard path writes a line end before reading each row, then echoes the rows, the last one
    // left open; from there on both paths write the same analysis and final display.
    const std::string expected = std::string(kChoicePrompt) + "Vvodi massiv razmernost'u8i8\n" +
                                 std::string(8, '\n') + echo + display.after_rows;
    EXPECT_EQ(expected, RunDialogueOn(typed).out);
}

}  // namespace
