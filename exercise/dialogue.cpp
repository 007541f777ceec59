// The matrix exercise dialogue: fill an 8 x 8 matrix, report rows equal to their columns,
// scale the minimum by ten, report the sums of rows with a negative element, show the result.
#include "exercise/dialogue.h"

#include "runtime/diagnostics.h"
#include "runtime/translation.h"

#include <array>
#include <cstdint>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

namespace exercise {
namespace {

using runtime::Translated;

constexpr std::size_t kRows = 8;
constexpr std::size_t kColumns = 8;

using Matrix = std::array<std::array<std::int32_t, kColumns>, kRows>;

// Elements, the scaled minimum and row sums wrap as 32-bit two's complement; unsigned arithmetic
// wraps without undefined behaviour, and converting back to signed is modular.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingTimesTen(std::int32_t a)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * 10u);
}

// Why a read of an integer failed: the system's words when the input itself could not be read; otherwise
// whether the input had ended or what stood in the number's place. A number outside the range leaves the
// nearest bound, which is not 0, where text that is no number leaves 0.
std::string WhyReadFailed(const DialogueIo& io, bool input_ended, std::int32_t value_left)
{
    if (io.input_failure && !io.input_failure->empty())
        return Translated("standard input: {1}", {*io.input_failure});
    if (input_ended)
        return Translated("standard input ended");
    if (value_left != 0)
        return Translated("the number is outside the 32-bit range");
    return Translated("not a number");
}

// Reads one decimal integer. A failed read gives 0; the stream then stays failed, so every later
// read fails too. The first failure is reported once, naming what could not be read, as WHAT() says it,
// and why.
template <class Description>
std::int32_t ReadInteger(const DialogueIo& io, Description what)
{
    const bool was_good = static_cast<bool>(io.in);
    // The blanks before the number are skipped first, as the extraction would, to tell the end of the input
    // from text that is no number.
    const bool input_ended = was_good && (io.in >> std::ws).eof();
    std::int32_t value = 0;
    if (io.in >> value)
        return value;
    if (!was_good)
        return 0;
    runtime::ReportError(Translated("could not read {1}: {2}; it and every later value are taken as 0",
                                    {what(), WhyReadFailed(io, input_ended, value)}));
    return 0;
}

void PrintElement(std::int32_t element, std::ostream& out) { out << std::setw(4) << element; }

Matrix ReadMatrixFromKeyboard(const DialogueIo& io)
{
    io.out << "Vvodi massiv razmernost'u" << kRows << "i" << kColumns << std::endl;
    Matrix m{};
    for (std::size_t r = 0; r < kRows; ++r) {
        io.out << std::endl;
        for (std::size_t c = 0; c < kColumns; ++c)
            m[r][c] = ReadInteger(io, [r, c] {
                return Translated("the element of row {1}, column {2}", {std::to_string(r), std::to_string(c)});
            });
    }
    return m;
}

// Each row starts on a new line; the last one is left open for whatever is written next.
void EchoMatrix(const Matrix& m, std::ostream& out)
{
    for (const auto& row : m) {
        out << std::endl;
        for (std::int32_t element : row)
            PrintElement(element, out);
    }
}

Matrix FillMatrixAtRandom(const DialogueIo& io)
{
    io.random.Seed();
    io.out << "Massiv po random" << std::endl;
    Matrix m{};
    for (auto& row : m) {
        for (std::int32_t& element : row) {
            element = static_cast<std::int32_t>(io.random.Draw() % 100) - 50;
            PrintElement(element, io.out);
        }
        io.out << std::endl;
    }
    return m;
}

bool RowEqualsColumn(const Matrix& m, std::size_t k)
{
    for (std::size_t i = 0; i < kRows; ++i)
        if (m[i][k] != m[k][i])
            return false;
    return true;
}

void ReportEqualRowsAndColumns(const Matrix& m, std::ostream& out)
{
    for (std::size_t k = 0; k < kRows; ++k)
        if (RowEqualsColumn(m, k))
            out << "stroka" << k << "=stolbcu" << k << std::endl;
}

// Scales the first occurrence of the smallest element, in row-major order.
void ScaleMinimumByTen(Matrix& m)
{
    std::size_t min_row = 0;
    std::size_t min_column = 0;
    for (std::size_t r = 0; r < kRows; ++r)
        for (std::size_t c = 0; c < kColumns; ++c)
            if (m[r][c] < m[min_row][min_column]) {
                min_row = r;
                min_column = c;
            }
    m[min_row][min_column] = WrappingTimesTen(m[min_row][min_column]);
}

void ReportSumsOfRowsWithNegatives(const Matrix& m, std::ostream& out)
{
    for (std::size_t r = 0; r < kRows; ++r) {
        std::int32_t row_sum = 0;
        bool has_negative = false;
        for (std::int32_t element : m[r]) {
            row_sum = WrappingAdd(row_sum, element);
            has_negative = has_negative || element < 0;
        }
        if (has_negative)
            out << "summa yacheek " << r << " stroki =" << row_sum << std::endl;
    }
}

void PrintMatrix(const Matrix& m, std::ostream& out)
{
    for (const auto& row : m) {
        for (std::int32_t element : row)
            PrintElement(element, out);
        out << std::endl;
    }
}

void RejectChoice(std::int32_t choice, std::ostream& out)
{
    // No line end, but flushed, so the message is on screen before anything that follows.
    out << "1 ili 2!!! " << choice << " Neverno vvedeno chislo dla vibora" << std::flush;
}

}  // namespace

void RunDialogue(const DialogueIo& io)
{
    io.console.ClearScreen();
    io.out << "Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2" << std::endl;
    const std::int32_t choice = ReadInteger(io, [] { return Translated("the choice"); });

    Matrix m{};
    if (choice == 1) {
        m = ReadMatrixFromKeyboard(io);
        EchoMatrix(m, io.out);
    } else if (choice == 2) {
        m = FillMatrixAtRandom(io);
    } else {
        RejectChoice(choice, io.out);
        return;
    }

    ReportEqualRowsAndColumns(m, io.out);
    ScaleMinimumByTen(m);
    ReportSumsOfRowsWithNegatives(m, io.out);
    PrintMatrix(m, io.out);
    io.console.WaitForKey();
}

}  // namespace exercise
