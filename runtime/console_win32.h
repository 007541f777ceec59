// What the Windows entry point calls before the dialogue: standard streams that someone can see.
#pragma once

namespace runtime {

// A windowed program started from the desktop has no standard streams, so the dialogue would be invisible.
// Gives such a process a console (its parent's, or a new one) and connects the missing C and C++ standard
// streams to it. Streams the process was given (a console, a pipe, a file) are used as they are.
void ProvideConsole();

}  // namespace runtime
