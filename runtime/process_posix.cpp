// The process's start on POSIX: standard streams that no file the program opens can take.
#include "runtime/process.h"

#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace runtime {

void PrepareProcess()
{
    // The access is the opposite of the stream's, so that reading or writing fails as on a closed descriptor,
    // which the dialogue reports; only the number is taken. The lowest free number is the one just found
    // closed, so open gives exactly that descriptor.
    constexpr int kAccessOf[] = {O_WRONLY, O_RDONLY, O_RDONLY};
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", kAccessOf[descriptor]);
        if (opened != descriptor)
            throw Exception(Translated(
                "cannot open /dev/null in place of closed descriptor {1}: {2}",
                {std::to_string(descriptor),
                 opened < 0 ? LastErrorText() : Translated("it took descriptor {1}", {std::to_string(opened)})}));
    }
}

}  // namespace runtime
