// What the POSIX entry point calls first: standard streams that no file the program opens can take.
#pragma once

namespace runtime {

// Opens /dev/null on each of descriptors 0-2 that is closed. Otherwise the next file opened (the X
// connection, say) would take its number, and standard input or output would read or write that file.
void ProvideStandardDescriptors();

}  // namespace runtime
