// The console functions on a POSIX terminal (termios), with fallbacks for redirected streams.
#include "runtime/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace runtime {
namespace {

// The terminal's modes as they were before the key wait, for the signal handler to put back.
termios saved_modes;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RestoreModesAndDie(int signal_number)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// While alive, a signal that ends the program first restores the terminal's modes.
class RestoreModesOnSignal {
public:
    RestoreModesOnSignal()
    {
        struct sigaction action = {};
        action.sa_handler = RestoreModesAndDie;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &action, &previous_[i]);
    }
    ~RestoreModesOnSignal()
    {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
    RestoreModesOnSignal(const RestoreModesOnSignal&) = delete;
    RestoreModesOnSignal& operator=(const RestoreModesOnSignal&) = delete;

private:
    struct sigaction previous_[std::size(kEndingSignals)];
};

int ReadKeyFromTerminal()
{
    RestoreModesOnSignal restore_on_signal;
    termios raw = saved_modes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSAFLUSH drops keys typed ahead, such as the line end after the last number: the wait takes a fresh key.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);

    unsigned char key = 0;
    ssize_t count = 0;
    do {
        count = read(STDIN_FILENO, &key, 1);
    } while (count < 0 && errno == EINTR);

    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    return count == 1 ? key : -1;
}

// A dumb terminal, or one that does not say what it is, would print an escape sequence as garbage.
bool TerminalCanClear()
{
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

}  // namespace

void clrscr()
{
    // A file or pipe gets only the dialogue's own bytes; a terminal that cannot clear keeps its screen.
    if (!isatty(STDOUT_FILENO) || !TerminalCanClear())
        return;
    // Home the cursor, then erase the visible screen; the scrollback stays.
    std::cout << "\x1b[H\x1b[2J" << std::flush;
}

int getch()
{
    if (tcgetattr(STDIN_FILENO, &saved_modes) == 0)
        return ReadKeyFromTerminal();
    // Not a terminal: take one byte from the same buffer the dialogue reads, never waiting past end of input.
    return std::getchar();
}

bool OutputAndErrorsOnTerminal() { return isatty(STDOUT_FILENO) && isatty(STDERR_FILENO); }

}  // namespace runtime
