// Built with the project's own flags for the hardening test, and never run: a copy into a buffer whose size
// the compiler knows, of a length it does not, which _FORTIFY_SOURCE replaces by its checked form. The
// program and the module may have no such call.
#include <cstdio>
#include <cstring>

int main(int, char** argv)
{
    char buffer[16];
    std::strcpy(buffer, argv[0]);
    return std::puts(buffer) < 0;
}
