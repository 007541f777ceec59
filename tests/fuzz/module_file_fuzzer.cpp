// Coverage-guided fuzzing of the module file check: any file. Besides the sanitizers' checks (no read outside
// what it has read, no overflow in its arithmetic), the check must let the file through or refuse it with a
// message that names the file, and never crash.
#include "forms/fltk/module_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& problem)
{
    std::cerr << problem << "\n";
    std::abort();
}

// One file in memory for every input, rewritten for each.
int FileDescriptor()
{
    static const int descriptor = memfd_create("module", MFD_CLOEXEC);
    if (descriptor < 0)
        Fail("memfd_create failed: " + std::string(std::strerror(errno)));
    return descriptor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int descriptor = FileDescriptor();
    if (ftruncate(descriptor, 0) != 0 ||
        pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size))
        Fail("cannot write the input to its file: " + std::string(std::strerror(errno)));
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    const std::optional<std::string> refusal = module_file::RefusalOf(path);
    const auto names = [&refusal](const std::string& words) { return refusal->find(words) != std::string::npos; };
    if (refusal && !names(" " + path + " ") && !names(" " + path + ": "))
        Fail("a refusal that does not name the file: " + *refusal);
    return 0;
}
