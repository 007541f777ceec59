// Decodes the bytes of one key press as terminals send them.
#include "runtime/key_decoder.h"

namespace runtime {
namespace {

constexpr int kEscape = 0x1B;
// A control sequence has no length of its own; past this many parameter and intermediate bytes (a key's
// longest has about a dozen) the key ends, so that a stream of them cannot hold the wait.
constexpr int kMostControlSequenceBytes = 32;

int NextByteOfKey(ByteSource& source) { return source.NextByte(kRestOfKeyMilliseconds); }

// UTF-8: a lead byte gives the number of continuation bytes after it. 0xC0, 0xC1 and 0xF5-0xFF lead no
// character: such a byte is a key of its own.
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

// Takes the continuation bytes of the character that `lead` begins. Returns the byte read that does not
// continue it, or -1 where none came within the bound or the character is whole.
int TakeContinuationBytes(int lead, ByteSource& source)
{
    for (int i = ContinuationBytesAfter(lead); i > 0; --i) {
        const int byte = NextByteOfKey(source);
        if (!IsContinuation(byte))
            return byte;
    }
    return -1;
}

bool IsParameterOrIntermediate(int byte) { return byte >= 0x20 && byte <= 0x3F; }

// A control sequence after ESC [ (CSI) or ESC O (SS3): parameter bytes (0x30-0x3F) and intermediate bytes
// (0x20-0x2F), then one final byte. The Linux console sends its F1-F5 as ESC [ [ and a letter.
void TakeControlSequence(ByteSource& source)
{
    int byte = NextByteOfKey(source);
    if (byte == '[') {
        NextByteOfKey(source);
        return;
    }
    for (int taken = 0; taken < kMostControlSequenceBytes && IsParameterOrIntermediate(byte); ++taken)
        byte = NextByteOfKey(source);
}

// Takes the rest of a key after its Escape; returns a byte that breaks a character, as TakeContinuationBytes
// does. Alt with a key is Escape and the key's own bytes; urxvt sends them for an arrow too (ESC ESC [ A),
// and there the Escape that follows the first is taken as the start of a sequence, once.
int TakeEscapeSequence(ByteSource& source, bool after_alt)
{
    const int second = NextByteOfKey(source);
    if (second == '[' || second == 'O') {
        TakeControlSequence(source);
        return -1;
    }
    if (second == kEscape && !after_alt)
        return TakeEscapeSequence(source, true);
    return TakeContinuationBytes(second, source);  // Alt with a character; -1 after a lone Escape
}

// Takes the rest of the key that `first` begins; returns a byte that breaks a character, as
// TakeContinuationBytes does.
int TakeRestOfKey(int first, ByteSource& source)
{
    if (first == kEscape)
        return TakeEscapeSequence(source, false);
    return TakeContinuationBytes(first, source);
}

}  // namespace

int TakeKey(ByteSource& source)
{
    const int first = source.NextByte(ByteSource::kNoBound);
    if (first < 0)
        return first;
    const int breaking = TakeRestOfKey(first, source);
    if (breaking >= 0)
        TakeRestOfKey(breaking, source);  // the key it begins; what breaks that one ends the wait with it
    return first;
}

}  // namespace runtime
