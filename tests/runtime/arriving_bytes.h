// A byte source for the key decoder's tests and fuzz target: bytes that arrive as a terminal delivers them.
#pragma once

#include "runtime/key_decoder.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace test_support {

// Bytes that arrive together, `gap` milliseconds after the ones before them.
struct Piece {
    int gap;
    std::string_view bytes;
};

// A byte is there once its gap has passed in the waits for it, and a wait that ends before then leaves it to
// come later.
class ArrivingBytes : public runtime::ByteSource {
public:
    ArrivingBytes() = default;
    explicit ArrivingBytes(const std::vector<Piece>& pieces)
    {
        for (const Piece& piece : pieces)
            for (std::size_t i = 0; i < piece.bytes.size(); ++i)
                Add(i == 0 ? piece.gap : 0, static_cast<unsigned char>(piece.bytes[i]));
    }

    void Add(int gap, unsigned char byte) { arrivals_.push_back({gap, byte}); }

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

}  // namespace test_support
