// How a terminal encodes one key press, and taking exactly its bytes from a source that delivers them as they
// come: a key's bytes belong to the key wait, and what is typed after it to whoever reads next (the shell).
#pragma once

namespace runtime {

// Where the decoder takes its bytes from, one at a time.
class ByteSource {
public:
    static constexpr int kNoBound = -1;

    virtual ~ByteSource() = default;
    // The next byte, if it comes within `milliseconds` (kNoBound: however long it takes); otherwise, or once
    // the source has ended or failed, -1.
    virtual int NextByte(int milliseconds) = 0;
};

// A terminal sends a key's bytes together, so each byte after the first comes within this bound or belongs to
// no key: a lone Escape sends just the one byte, and the wait must not hang for more. It leaves room for a
// slow link (ssh) that delivers a key in pieces a few tens of milliseconds apart.
constexpr int kRestOfKeyMilliseconds = 100;

// Takes one key from `source`: its first byte, however long that takes, then the rest as the terminal encodes
// it (an escape sequence for a function key, an arrow or Alt with a key, urxvt's Alt with an arrow as Escape
// and the arrow's own sequence; the bytes of a UTF-8 character). Returns the first byte, or -1 if the source
// has ended or failed before one came.
//
// Whether a byte continues a key is known only once it is read, and a byte read from a terminal cannot be
// given back. So where a UTF-8 lead byte is followed, within the bound, by a byte that does not continue it
// (a terminal in another encoding, or a second key typed at once), that byte is taken with the key, and so is
// the rest of the key it begins: the shell gets no half of an arrow's sequence. A byte that in turn breaks a
// character of that second key ends the wait with it.
int TakeKey(ByteSource& source);

}  // namespace runtime
