#include "runtime/key_decoder.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Bytes that arrive together, `gap` milliseconds after the ones before them.
struct Piece {
    int gap;
    std::string_view bytes;
};

// Delivers its pieces as a terminal would: a byte is there once its gap has passed in the waits for it, and a
// wait that ends before then leaves it to come later.
class ArrivingBytes : public runtime::ByteSource {
public:
    explicit ArrivingBytes(const std::vector<Piece>& pieces)
    {
        for (const Piece& piece : pieces)
            for (std::size_t i = 0; i < piece.bytes.size(); ++i)
                arrivals_.push_back({i == 0 ? piece.gap : 0, static_cast<unsigned char>(piece.bytes[i])});
    }

    int NextByte(int milliseconds) override
    {
        if (taken_ == arrivals_.size())
            return -1;
        Arrival& next = arrivals_[taken_];
        if (milliseconds != kNoBound && next.gap > milliseconds) {
            next.gap -= milliseconds;
            return -1;
        }
        ++taken_;
        return next.byte;
    }

    std::size_t Taken() const { return taken_; }

private:
    struct Arrival {
        int gap;
        unsigned char byte;
    };
    std::vector<Arrival> arrivals_;
    std::size_t taken_ = 0;
};

struct KeyCase {
    const char* name;
    std::vector<Piece> pieces;
    std::size_t taken;  // the key's bytes; the ones after it are typed next and stay
};

const KeyCase kKeys[] = {
    {"a letter, with the next typed at once", {{0, "xy"}}, 1},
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
    {"Ctrl-Right in pieces 30 ms apart (a slow link)", {{0, "\x1b"}, {30, "[1"}, {30, ";5"}, {30, "C"}, {0, "x"}}, 6},
    {"a 3-byte character in pieces 30 ms apart", {{0, "\xe2"}, {30, "\x82"}, {30, "\xac"}, {0, "x"}}, 3},
    {"a control sequence cut off by the end of input", {{0, "\x1b[1;"}}, 4},
    {"nothing: the input has ended", {}, 0},
};

TEST(KeyDecoder, TakesExactlyTheBytesOfOneKey)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        ArrivingBytes source(c.pieces);
        const int first = c.pieces.empty() ? -1 : static_cast<unsigned char>(c.pieces[0].bytes[0]);
        EXPECT_EQ(first, runtime::TakeKey(source));
        EXPECT_EQ(c.taken, source.Taken());
    }
}

}  // namespace
