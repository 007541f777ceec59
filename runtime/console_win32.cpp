// The console functions on a Windows console (Win32 console API), with fallbacks for redirected streams,
// and the program's console control handler.
#include "runtime/console.h"
#include "runtime/console_win32.h"

#include <windows.h>

#include "runtime/text_win32.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>

namespace runtime {
namespace {

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// The console's input modes from before the key wait changed them, while it waits: the control handler,
// which runs on a thread of its own, puts them back before the program ends.
struct ChangedModes {
    std::atomic<HANDLE> input{nullptr};
    DWORD saved = 0;
};
ChangedModes changed_modes;

void RestoreModes()
{
    const HANDLE input = changed_modes.input.exchange(nullptr);
    if (input)
        SetConsoleMode(input, changed_modes.saved);
}

// While alive, processed input is on, so that Ctrl-C reaches the control handler as a break rather than
// reading as a key, whatever modes the console was left in.
class ProcessedInput {
public:
    explicit ProcessedInput(HANDLE input)
    {
        if (!GetConsoleMode(input, &changed_modes.saved))
            return;
        changed_modes.input = input;
        SetConsoleMode(input, changed_modes.saved | ENABLE_PROCESSED_INPUT);
    }
    ~ProcessedInput() { RestoreModes(); }
    ProcessedInput(const ProcessedInput&) = delete;
    ProcessedInput& operator=(const ProcessedInput&) = delete;
};

[[noreturn]] BOOL WINAPI EndAsTheDefaultHandlerDoes(DWORD)
{
    RestoreModes();
    ExitProcess(STATUS_CONTROL_C_EXIT);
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

bool IsKeyDown(const INPUT_RECORD& record, WORD virtual_key)
{
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           record.Event.KeyEvent.wVirtualKeyCode == virtual_key;
}

bool IsKeyPress(const INPUT_RECORD& record)
{
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           !IsModifier(record.Event.KeyEvent.wVirtualKeyCode);
}

// Console input records are never echoed. A key without a character, such as an arrow, reads as 0.
int ReadKeyFromConsole(HANDLE input)
{
    ProcessedInput processed_input(input);
    // Drops keys typed ahead, such as the line end after the last number: the wait takes a fresh key.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count)) {
        if (count != 1)
            continue;
        // Ctrl-Break (VK_CANCEL) is a break, never the key waited for. Windows' console sends the control
        // handler its event; Wine's passes it on only as a key, which then ends the program as the event would.
        if (IsKeyDown(record, VK_CANCEL))
            EndAsTheDefaultHandlerDoes(CTRL_BREAK_EVENT);
        if (IsKeyPress(record))
            return record.Event.KeyEvent.uChar.UnicodeChar;
    }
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

// Writes TEXT to HANDLE as a console takes it, UTF-16, which it shows as written; bytes written to it would be
// read in its code page, such as 866 on a Russian Windows, where UTF-8 is unreadable. Line ends are CRLF, as
// the C runtime writes them to a redirected stream. False where HANDLE is no console, or the console refused:
// the bytes then go as they do to a file, which is all that is left.
bool WroteToConsole(HANDLE handle, std::string_view text)
{
    if (!IsConsole(handle))
        return false;
    std::wstring wide;
    for (const wchar_t c : win32::Utf16Of(text))
        if (c == L'\n')
            wide.append(L"\r\n");
        else
            wide.push_back(c);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

void WriteToStandardError(std::string_view text)
{
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    if (IsConsole(errors))
        std::cout.flush();
    if (!WroteToConsole(errors, text))
        std::cerr << text << std::flush;
}

bool WriteToStandardOutput(std::string_view text)
{
    if (WroteToConsole(GetStdHandle(STD_OUTPUT_HANDLE), text))
        return true;
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// A process has one console at most, so two console handles show on one screen. Two handles of one pipe or
// file (after 2>&1) are not recognised: GetFileInformationByHandle identifies neither under Wine.
bool OutputAndErrorsInOneFile()
{
    return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) && IsConsole(GetStdHandle(STD_ERROR_HANDLE));
}

bool EndProgramOnConsoleControl()
{
    return SetConsoleCtrlHandler(EndAsTheDefaultHandlerDoes, TRUE) != 0;
}

}  // namespace runtime
