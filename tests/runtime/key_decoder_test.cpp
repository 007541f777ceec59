/*
 * Checks how many bytes runtime::TakeKey consumes for one key press, and that it returns the first
 * of them. Each case is a script of pieces with gaps, played by a fresh ArrivingBytes, whose count
 * of bytes taken shows where the decoder stopped. No real time passes, as a gap is only compared
 * with the wait asked for.
 */
#include "runtime/key_decoder.h"
#include "tests/runtime/arriving_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::ArrivingBytes;
using test_support::Piece;

struct KeyCase {
    const char* name;
    std::vector<Piece> pieces;
    std::size_t taken;  // the key's bytes; the ones after it are typed next and stay
};

// 43 bytes, of which the case below expects 35 to be taken: the Escape, the bracket and 33 of the
// 1s. It is defined before the table because the table's piece only views its characters.
const std::string kLongControlSequence = "\x1b[" + std::string(40, '1') + "~";

// The gaps need the wait for a later byte to be at least 30 ms and under 500. Where a byte breaks
// a character, it has already been read and cannot be put back, so it is counted along with the
// rest of the key it starts.
const KeyCase kKeys[] = {
    {"a letter, with the next typed at once", {{0, "xy"}}, 1},
    {"a letter after a minute's wait: the first byte has no bound", {{60000, "xy"}}, 1},
    {"a lone Escape, then an arrow half a second later", {{0, "\x1b"}, {500, "\x1b[A"}}, 1},
    {"a 2-byte character (zhe)", {{0, "\xd0\xb6x"}}, 2},
    {"a 3-byte character (euro sign)", {{0, "\xe2\x82\xacx"}}, 3},
    {"a 4-byte character (U+1F600)", {{0, "\xf0\x9f\x98\x80x"}}, 4},
    {"an arrow (CSI)", {{0, "\x1b[Ax"}}, 3},
    {"Ctrl-Right: CSI with parameters", {{0, "\x1b[1;5Cx"}}, 6},
    {"Shift-F5: CSI with parameters, ending in a tilde", {{0, "\x1b[15;2~x"}}, 7},
    {"CSI with an intermediate byte", {{0, "\x1b[1 @x"}}, 5},
    {"F1 (SS3)", {{0, "\x1bOPx"}}, 3},
    {"Alt with a letter", {{0, "\x1bxy"}}, 2},
    {"Alt with a 3-byte character", {{0, "\x1b\xe2\x82\xacx"}}, 4},
    {"the Linux console's F1", {{0, "\x1b[[Ax"}}, 4},
    {"urxvt's Alt with the up arrow", {{0, "\x1b\x1b[Ax"}}, 4},
    {"Alt with Escape, then an arrow half a second later", {{0, "\x1b\x1b"}, {500, "\x1b[A"}}, 2},
    {"0xC0, which leads no character", {{0, "\xc0\x80"}}, 1},
    {"0xC1, which leads no character", {{0, "\xc1\xbf"}}, 1},
    {"0xF5, which leads no character", {{0, "\xf5\x80\x80\x80"}}, 1},
    {"0xF7, which leads no character", {{0, "\xf7\x80\x80\x80"}}, 1},
    {"a lead broken by a letter, which is taken with it", {{0, "\xe2xyz"}}, 2},
    {"a lead broken by an arrow, which is taken whole", {{0, "\xe2\x1b[Ax"}}, 4},
    {"a lead broken by a lead that a letter breaks in turn", {{0, "\xd0\xd0xy"}}, 3},
    {"a lead broken by Alt with an arrow", {{0, "\xd0\x1b\x1b[Ax"}}, 5},
    {"Ctrl-Right in pieces 30 ms apart (a slow link)", {{0, "\x1b"}, {30, "[1"}, {30, ";5"}, {30, "C"}, {0, "x"}}, 6},
    {"a 3-byte character in pieces 30 ms apart", {{0, "\xe2"}, {30, "\x82"}, {30, "\xac"}, {0, "x"}}, 3},
    {"a control sequence cut off by the end of input", {{0, "\x1b[1;"}}, 4},
    {"a control sequence longer than any key's ends after 32 of its bytes",
     {{0, kLongControlSequence}}, 35},
    {"nothing: the input has ended", {}, 0},
};

TEST(KeyDecoder, TakesExactlyTheBytesOfOneKey)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        ArrivingBytes source(c.pieces);
        // Without the cast, a byte such as 0xE2 would be negative where char is signed, and not
        // match the 226 that the source delivers.
        const int first = c.pieces.empty() ? -1 : static_cast<unsigned char>(c.pieces[0].bytes[0]);
        EXPECT_EQ(first, runtime::TakeKey(source));
        EXPECT_EQ(c.taken, source.Taken());
    }
}

}  // namespace
