// The console functions of the platform's runtime library, as our own implementation.
// They live in our namespace so that they never clash with the C library's declarations.
#pragma once

#include <string_view>

namespace runtime {

// Clears the visible screen and homes the cursor when standard output is a console or terminal that can be
// cleared; otherwise (a file, a pipe, a dumb terminal) writes nothing.
void clrscr();

// Waits for one key press and returns it, unechoed, when standard input is a terminal.
// Otherwise consumes one byte of standard input, if there is one, and returns it (or -1 at end of input).
int getch();

// Reads one byte of standard input through the C stream stdin, as getchar does, waiting for one when the
// descriptor is non-blocking. Returns EOF at the end of input, or when a read fails: ferror(stdin) then
// says so, and errno says why.
int ReadInputByte();

// Writes TEXT, which is UTF-8, on standard error, after what standard output holds so far. A Windows console
// takes it as UTF-16 text, which it shows whatever its code page; a redirected standard error on Windows gets
// TEXT's own bytes, UTF-8; on POSIX it gets TEXT in the locale's character set.
void WriteToStandardError(std::string_view text);

// Writes TEXT, which is UTF-8, on standard output as WriteToStandardError writes on standard error, and
// flushes it; false where that fails, with the system's reason for LastErrorText.
bool WriteToStandardOutput(std::string_view text);

// True when standard output and standard error end up in one place, where what is written to either shows
// in one stream: the same terminal or console, or the same pipe or file (as after 2>&1).
bool OutputAndErrorsInOneFile();

}  // namespace runtime
