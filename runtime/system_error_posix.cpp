// The system's words for an error on POSIX: errno, as the C library describes it.
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <cerrno>
#include <cstring>

namespace runtime {

std::string LastErrorText()
{
    const int error = errno;
    if (error == 0)
        return Translated("the system gave no reason");
    return std::strerror(error);
}

}  // namespace runtime
