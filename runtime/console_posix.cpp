// The console functions on a POSIX terminal (termios), with fallbacks for redirected streams.
#include "runtime/console.h"

#include "runtime/character_set.h"
#include "runtime/key_decoder.h"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace runtime {
namespace {

// The key wait's state, shared with its signal handlers. `saved_modes` are the terminal's modes to put back;
// `single_key_mode_on` says whether the terminal is in the wait's modes now.
termios saved_modes;
volatile std::sig_atomic_t key_wait_on = 0;
volatile std::sig_atomic_t single_key_mode_on = 0;

// The catchable signals whose default action ends the process, as POSIX names them; the real-time ones are
// added at run time, from the C library's range. Their numbers are those of the architecture's headers.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
// Linux's own, besides (SIGPOLL is the STREAMS signal that POSIX no longer has): a port to another system
// names its own here.
#ifdef __linux__
    SIGPOLL, SIGSTKFLT, SIGPWR,
#else
#error "name the signals of this system beyond POSIX's whose default action ends the process"
#endif
};

// Only the foreground process group may set the terminal's modes; a process in the background that tried
// would be stopped, and must leave the modes to whoever is in the foreground.
bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

termios SingleKeyModes(const termios& modes)
{
    termios single_key = modes;
    single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    single_key.c_cc[VMIN] = 1;
    single_key.c_cc[VTIME] = 0;
    return single_key;
}

bool IsSingleKeyMode(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

// Called from signal handlers: only async-signal-safe calls, and errno as it was.
void RestoreModes()
{
    const int saved_errno = errno;
    if (single_key_mode_on && InForeground())
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    single_key_mode_on = 0;
    errno = saved_errno;
}

// The signal ends the process with its default action once the modes are back, so that the parent sees
// the process end by that signal. It is blocked while this runs, and is delivered when unblocked.
extern "C" void RestoreModesAndEnd(int signal_number)
{
    RestoreModes();
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

// SIGTSTP (Ctrl-Z) stops the process with the modes put back. SIGSTOP, unlike a re-raised SIGTSTP, stops
// a process whose group is orphaned too, which would otherwise run on unseen in the wait's modes.
extern "C" void RestoreModesAndStop(int)
{
    RestoreModes();
    raise(SIGSTOP);
}

// On SIGCONT (fg), a shell may have put its own modes back: they are the ones to restore later, and the
// wait's modes are set again. In the background this waits: the read stops at SIGTTIN until fg continues it.
extern "C" void ResumeSingleKeyMode(int)
{
    const int saved_errno = errno;
    termios current;
    if (key_wait_on && InForeground() && tcgetattr(STDIN_FILENO, &current) == 0) {
        if (!IsSingleKeyMode(current))
            saved_modes = current;
        const termios single_key = SingleKeyModes(saved_modes);
        single_key_mode_on = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &single_key);
    }
    errno = saved_errno;
}

struct HandledSignal {
    int number;
    void (*handler)(int);
};

std::vector<HandledSignal> KeyWaitSignals()
{
    std::vector<HandledSignal> signals;
    for (int number : kEndingSignals)
        signals.push_back({number, RestoreModesAndEnd});
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number)
        signals.push_back({number, RestoreModesAndEnd});
    signals.push_back({SIGTSTP, RestoreModesAndStop});
    signals.push_back({SIGCONT, ResumeSingleKeyMode});
    return signals;
}

// While alive, the key wait's handlers replace the signals' actions, except where a signal is ignored: a
// signal the process was started with ignored (nohup, trap '') stays ignored. The handlers run with every
// one of these signals blocked, so that none interrupts another.
class KeyWaitHandlers {
public:
    KeyWaitHandlers() : signals_(KeyWaitSignals()), previous_(signals_.size())
    {
        struct sigaction action = {};
        sigemptyset(&action.sa_mask);
        for (const HandledSignal& s : signals_)
            sigaddset(&action.sa_mask, s.number);
        for (std::size_t i = 0; i < signals_.size(); ++i) {
            sigaction(signals_[i].number, nullptr, &previous_[i]);
            if (previous_[i].sa_handler == SIG_IGN)
                continue;
            action.sa_handler = signals_[i].handler;
            sigaction(signals_[i].number, &action, nullptr);
        }
    }
    ~KeyWaitHandlers()
    {
        for (std::size_t i = 0; i < signals_.size(); ++i)
            sigaction(signals_[i].number, &previous_[i], nullptr);
    }
    KeyWaitHandlers(const KeyWaitHandlers&) = delete;
    KeyWaitHandlers& operator=(const KeyWaitHandlers&) = delete;

    // While alive, none of the handled signals is delivered: the wait's state changes as one step.
    class Blocked {
    public:
        explicit Blocked(const KeyWaitHandlers& handlers)
        {
            sigset_t all;
            sigemptyset(&all);
            for (const HandledSignal& s : handlers.signals_)
                sigaddset(&all, s.number);
            sigprocmask(SIG_BLOCK, &all, &previous_mask_);
        }
        ~Blocked() { sigprocmask(SIG_SETMASK, &previous_mask_, nullptr); }
        Blocked(const Blocked&) = delete;
        Blocked& operator=(const Blocked&) = delete;

    private:
        sigset_t previous_mask_;
    };

private:
    std::vector<HandledSignal> signals_;
    std::vector<struct sigaction> previous_;
};

// Polls standard input for something to read, or for its end (a hung-up terminal), within `milliseconds`
// (-1: no bound): poll's count of ready descriptors, 0 when the time is up, or -1 when poll fails.
int PollInput(int milliseconds)
{
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&input, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

// Standard input, a terminal, as the key decoder's source: -1 at once once the terminal has no more to give
// (it hung up) or cannot be read (EIO in a background process group that may not stop), so no wait spins.
class TerminalBytes : public ByteSource {
public:
    int NextByte(int milliseconds) override
    {
        // A bounded wait polls first, as read would block. The first byte is read at once, so that a
        // terminal that cannot be read ends the wait at once, not when something is typed.
        for (;;) {
            const int ready = milliseconds == kNoBound ? 1 : PollInput(milliseconds);
            if (ready <= 0)
                return -1;  // no more bytes within the bound, or the poll failed
            unsigned char byte = 0;
            const ssize_t count = read(STDIN_FILENO, &byte, 1);
            if (count == 1)
                return byte;
            if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
                return -1;
            // A non-blocking descriptor with nothing yet: the first byte waits as a blocking read would.
            if (errno != EINTR && milliseconds == kNoBound && PollInput(kNoBound) < 0)
                return -1;
        }
    }
};

int ReadKeyFromTerminal()
{
    KeyWaitHandlers handlers;
    {
        const KeyWaitHandlers::Blocked blocked(handlers);
        key_wait_on = 1;
        single_key_mode_on = 1;
        const termios single_key = SingleKeyModes(saved_modes);
        // TCSAFLUSH drops keys typed ahead, such as the line end after the last number: the wait takes a fresh
        // key. Started in the background, this stops at SIGTTOU until fg, as job control has it.
        while (tcsetattr(STDIN_FILENO, TCSAFLUSH, &single_key) != 0 && errno == EINTR) {
        }
    }

    TerminalBytes terminal;
    const int key = TakeKey(terminal);

    const KeyWaitHandlers::Blocked blocked(handlers);
    key_wait_on = 0;
    if (single_key_mode_on)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    single_key_mode_on = 0;
    return key;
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
    return ReadInputByte();
}

int ReadInputByte()
{
    for (;;) {
        const int byte = std::getchar();
        if (byte != EOF || !std::ferror(stdin))
            return byte;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (PollInput(-1) < 0)
                return EOF;  // a non-blocking descriptor that cannot be waited for; errno says why
        } else if (errno != EINTR) {
            return EOF;
        }
        std::clearerr(stdin);
    }
}

// Terminals and files alike take the text in the locale's character set, which a terminal shows.
void WriteToStandardError(std::string_view text) { std::cerr << LocaleTextOf(text) << std::flush; }

bool WriteToStandardOutput(std::string_view text)
{
    const std::string bytes = LocaleTextOf(text);
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

// One file, whichever kind: the same terminal, pipe or file has one device and inode number in both.
bool OutputAndErrorsInOneFile()
{
    struct stat output = {};
    struct stat errors = {};
    return fstat(STDOUT_FILENO, &output) == 0 && fstat(STDERR_FILENO, &errors) == 0 &&
           output.st_dev == errors.st_dev && output.st_ino == errors.st_ino;
}

}  // namespace runtime
