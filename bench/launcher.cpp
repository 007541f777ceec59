// Starts a program for the start-up benchmark and reports on it to a descriptor the driver gave it:
//   "exec NANOSECONDS" just before the program's exec (CLOCK_MONOTONIC, the clock the driver reads), then
//   "ended STATUS MAX_RSS_KIB" once it has ended, from wait4.
// The program is this process's child and keeps its standard streams. It starts from this small process, not
// from the driver: Linux counts the memory of the process image an exec replaced in the new program's peak.
// Should this launcher die, the program is killed with it.
// Usage: launcher REPORT_FD PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "launcher: %s: %s\n", what, std::strerror(errno));
    std::_Exit(127);
}

[[noreturn]] void ExecProgram(int report, char** program)
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        Fail("prctl");
    dprintf(report, "exec %lld\n", MonotonicNanoseconds());
    execvp(program[0], program);
    Fail(program[0]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: launcher REPORT_FD PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int report = std::atoi(argv[1]);
    // The program gets the descriptor closed; only this launcher writes its last line.
    if (fcntl(report, F_SETFD, FD_CLOEXEC) != 0)
        Fail("fcntl");
    const pid_t child = fork();
    if (child < 0)
        Fail("fork");
    if (child == 0)
        ExecProgram(report, argv + 2);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            Fail("wait4");
    const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    dprintf(report, "ended %d %ld\n", exit_status, usage.ru_maxrss);
    return 0;
}
