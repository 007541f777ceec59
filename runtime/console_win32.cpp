// The console functions on a Windows console (Win32 console API), with fallbacks for redirected streams,
// and the console a windowed program needs when it was started without standard streams.
#include "runtime/console.h"
#include "runtime/console_win32.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <iostream>

namespace runtime {
namespace {

// One of the three standard streams, as Win32 and the C runtime name it, and the console device it can take.
struct StandardStream {
    DWORD handle_id;
    int descriptor;
    std::FILE* file;
    const wchar_t* console_device;
};

const StandardStream kInput = {STD_INPUT_HANDLE, 0, stdin, L"CONIN$"};
const StandardStream kOutput = {STD_OUTPUT_HANDLE, 1, stdout, L"CONOUT$"};
const StandardStream kErrors = {STD_ERROR_HANDLE, 2, stderr, L"CONOUT$"};

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// True when the process was given this stream: a console, a pipe, a file or a device such as NUL.
bool WasGiven(const StandardStream& stream)
{
    const HANDLE handle = GetStdHandle(stream.handle_id);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points the stream's Win32 handle, its C runtime descriptor and its C stream, in text mode, at the console;
// std::cin, std::cout and std::cerr go through the C streams.
void ConnectToConsole(const StandardStream& stream)
{
    const HANDLE console = CreateFileW(stream.console_device, GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;  // the stream stays unconnected, as it was at start
    const int console_descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(console), _O_TEXT);
    _dup2(console_descriptor, stream.descriptor);
    _close(console_descriptor);
    SetStdHandle(stream.handle_id, reinterpret_cast<HANDLE>(_get_osfhandle(stream.descriptor)));
    // A process started without the stream has its C stream bound to no descriptor (-2). Wine's C runtime
    // will not reopen such a stream (freopen fails there), so the stream is bound to its descriptor directly.
    stream.file->_file = stream.descriptor;
}

// Shift, Ctrl, Alt, the Windows keys and the lock keys change other keys; alone they are not the key waited for.
bool IsModifier(WORD virtual_key)
{
    switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

bool IsKeyPress(const INPUT_RECORD& record)
{
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           !IsModifier(record.Event.KeyEvent.wVirtualKeyCode);
}

// Console input records are never echoed. A key without a character, such as an arrow, reads as 0.
int ReadKeyFromConsole(HANDLE input)
{
    // Drops keys typed ahead, such as the line end after the last number: the wait takes a fresh key.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count))
        if (count == 1 && IsKeyPress(record))
            return record.Event.KeyEvent.uChar.UnicodeChar;
    return -1;  // the console is gone
}

}  // namespace

void clrscr()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!IsConsole(output) || !GetConsoleScreenBufferInfo(output, &screen))
        return;  // a file or pipe gets only the dialogue's own bytes
    std::cout.flush();  // text written so far goes to the screen before it is cleared
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    const COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, home, &written);
    FillConsoleOutputAttribute(output, screen.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(output, home);
}

int getch()
{
    // Decided by standard input's own handle: a console elsewhere (on standard output, say) does not count.
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (IsConsole(input))
        return ReadKeyFromConsole(input);
    // Not a console: take one byte from the same buffer the dialogue reads, never waiting past end of input.
    return ReadInputByte();
}

// Reads on Windows wait for input whatever the handle, so the C stream's own read is the whole job.
int ReadInputByte() { return std::getchar(); }

bool OutputAndErrorsOnTerminal()
{
    return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) && IsConsole(GetStdHandle(STD_ERROR_HANDLE));
}

void ProvideConsole()
{
    const bool has_input = WasGiven(kInput);
    const bool has_output = WasGiven(kOutput);
    const bool has_errors = WasGiven(kErrors);
    if (has_input && has_output)
        return;  // started from a console, or with redirected streams: the dialogue uses them as they are
    // The console of the program that started this one (a command prompt), or else a console window of its own.
    // Both fail when the process already has a console (Wine gives one to the child of a console program); when
    // it has none at all, opening the console devices fails and the dialogue runs on the streams there are.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        AllocConsole();
    if (!has_input)
        ConnectToConsole(kInput);
    if (!has_output)
        ConnectToConsole(kOutput);
    if (!has_errors)
        ConnectToConsole(kErrors);
}

}  // namespace runtime
