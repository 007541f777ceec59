// The system's own words for why a call failed, as the platform records it, in UTF-8 and in the language of
// the program's messages.
#pragma once

#include <string>

namespace runtime {

// Describes the calling thread's last error: errno on POSIX; on Windows the Win32 error (GetLastError), which
// the C runtime's errno only approximates (a write to a closed pipe is EINVAL there). Called right after the
// call that failed, before anything else can change it. A failure that the system gives no reason for says so.
std::string LastErrorText();

// Describes the errno value ERROR, as the C library does (POSIX).
std::string ErrnoText(int error);

}  // namespace runtime
