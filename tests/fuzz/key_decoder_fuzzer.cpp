// Coverage-guided fuzzing of the key decoder: any bytes, arriving with any gaps around its bound. It must take
// at most one key, ask for the first byte without a bound and for each later one within the bound, and ask for
// none once the source has ended or a byte has not come in time.
#include "runtime/key_decoder.h"
#include "tests/runtime/arriving_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Longer than any key: a decoder that takes more lets a stream of bytes hold the wait.
constexpr std::size_t kMostKeyBytes = 64;

[[noreturn]] void Fail(const std::string& problem)
{
    std::cerr << problem << "\n";
    std::abort();
}

// Passes on the bytes of another source, checking each wait that the decoder asks for.
class CheckedWaits : public runtime::ByteSource {
public:
    explicit CheckedWaits(ByteSource& bytes) : bytes_(bytes) {}

    int NextByte(int milliseconds) override
    {
        if (ended_)
            Fail("a byte asked for after the source ended or one did not come in time");
        const int bound = waits_ == 0 ? kNoBound : runtime::kRestOfKeyMilliseconds;
        if (milliseconds != bound)
            Fail("wait " + std::to_string(waits_) + " is for " + std::to_string(milliseconds) + " ms, not " +
                 std::to_string(bound));
        ++waits_;
        const int byte = bytes_.NextByte(milliseconds);
        ended_ = byte < 0;
        return byte;
    }

private:
    ByteSource& bytes_;
    int waits_ = 0;
    bool ended_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each pair of bytes is one that arrives: the gap before it in milliseconds (0-255, on both sides of the
    // bound), then the byte.
    test_support::ArrivingBytes bytes;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        bytes.Add(data[i], data[i + 1]);
    CheckedWaits source(bytes);
    const int key = runtime::TakeKey(source);
    const int first = size >= 2 ? data[1] : -1;
    if (key != first)
        Fail("the key is " + std::to_string(key) + ", not its first byte " + std::to_string(first));
    if (bytes.Taken() > kMostKeyBytes)
        Fail("one key took " + std::to_string(bytes.Taken()) + " bytes");
    return 0;
}
