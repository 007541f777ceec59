// The system's words for an error on POSIX: errno, as the C library describes it, in UTF-8.
#include "runtime/system_error.h"

#include "runtime/character_set.h"
#include "runtime/translation.h"

#include <cerrno>
#include <cstring>

namespace runtime {

std::string LastErrorText()
{
    const int error = errno;
    if (error == 0)
        return Translated("the system gave no reason");
    return ErrnoText(error);
}

std::string ErrnoText(int error) { return Utf8OfLocaleText(std::strerror(error)); }

}  // namespace runtime
