// Decodes the bytes of one key press as terminals send them.
#include "runtime/key_decoder.h"

namespace runtime {
namespace {

constexpr int kEscape = 0x1B;

int NextByteOfKey(ByteSource& source) { return source.NextByte(kRestOfKeyMilliseconds); }

// UTF-8: a lead byte gives the number of continuation bytes after it.
int ContinuationBytesAfter(int lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return 0;
}

bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

void TakeContinuationBytes(int lead, ByteSource& source)
{
    for (int i = ContinuationBytesAfter(lead); i > 0; --i)
        if (!IsContinuation(NextByteOfKey(source)))
            return;
}

// A control sequence after ESC [ (CSI) or ESC O (SS3): parameter bytes (0x30-0x3F) and intermediate bytes
// (0x20-0x2F), then one final byte. The Linux console sends its F1-F5 as ESC [ [ and a letter.
void TakeControlSequence(ByteSource& source)
{
    int byte = NextByteOfKey(source);
    if (byte == '[') {
        NextByteOfKey(source);
        return;
    }
    while (byte >= 0x20 && byte <= 0x3F)
        byte = NextByteOfKey(source);
}

void TakeEscapeSequence(ByteSource& source)
{
    const int second = NextByteOfKey(source);
    if (second == '[' || second == 'O')
        TakeControlSequence(source);
    else
        TakeContinuationBytes(second, source);  // Alt with a key; -1 after a lone Escape
}

}  // namespace

int TakeKey(ByteSource& source)
{
    const int first = source.NextByte(ByteSource::kNoBound);
    if (first == kEscape)
        TakeEscapeSequence(source);
    else if (first >= 0)
        TakeContinuationBytes(first, source);
    return first;
}

}  // namespace runtime
