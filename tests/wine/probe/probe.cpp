// A console program the Wine tests run beside the Windows program, for what only Win32 can tell: under Wine
// the X window is the client area alone, so the form's outer frame, its controls and its focus are read here.
// It also looks up resources with the program's own forms::ResourceBytes, in the program's resources.
//   probe window TITLE     "window LEFT TOP WIDTH HEIGHT" for the top-level window TITLE, then a line
//                          "CLASS CAPTION LEFT TOP WIDTH HEIGHT", with " focused" on the focused control's,
//                          for each control, in the form's client coordinates
//   probe accessible TITLE what a screen reader hears through MSAA: "form NAME" with the name of the top-level
//                          window TITLE's client object, then "control NAME", with " focused" when its state
//                          says so, for the client object of each control
//   probe resource NAME    the resource's bytes as they are
//   probe density-change PIXELS_PER_INCH
//                          runs the program's form with the Win32 back end in this process, as the program
//                          does, and prints its layout as "window" does and a line "font HEIGHT" with the
//                          button's font height and a line "icons SMALL LARGE" with the widths of its
//                          small and large icons, once shown and again after Windows has told it that it
//                          moved to a monitor of that density, with the frame 1740 x 1280 at 100,50; then
//                          closes it (another process cannot send that message: its frame would not reach)
//   probe run MODES PROGRAM  sets the console's input modes to MODES (hexadecimal), runs PROGRAM on the same
//                          console as a shell would, itself untouched by Ctrl-C, then prints "status STATUS
//                          modes MODES", the program's exit status and the input modes it left, in hexadecimal
//   probe hold FILE SECONDS  opens FILE (a Windows path) for reading and shares it with no one, as a program
//                          that keeps a file open may, prints "held", and ends SECONDS later
// Errors go to standard error, and the exit status is then 1.
#include "forms/native.h"
#include "forms/resources.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"

#include <windows.h>
#include <shellapi.h>
#include <oleacc.h>

#include "runtime/text_win32.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using win32::Utf16Of;
using win32::Utf8Of;

std::string TextOf(HWND window)
{
    wchar_t text[256];
    return Utf8Of({text, static_cast<std::size_t>(GetWindowTextW(window, text, 256))});
}

std::string ClassOf(HWND window)
{
    wchar_t name[256];
    return Utf8Of({name, static_cast<std::size_t>(GetClassNameW(window, name, 256))});
}

void PrintRect(const std::string& label, const RECT& r, const char* suffix)
{
    std::printf("%s %ld %ld %ld %ld%s\n", label.c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top, suffix);
}

// The window with the keyboard focus in the thread that owns `form`, which is in another process.
HWND FocusIn(HWND form)
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread))
        throw Exception("GetGUIThreadInfo failed: " + runtime::LastErrorText());
    return thread.hwndFocus;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM focus)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    PrintRect(ClassOf(control) + " " + TextOf(control), bounds,
              control == reinterpret_cast<HWND>(focus) ? " focused" : "");
    return TRUE;
}

HWND TopLevelWindow(std::string_view title)
{
    const HWND form = FindWindowW(nullptr, Utf16Of(title).c_str());
    if (!form)
        throw Exception("no top-level window titled '" + std::string(title) + "'");
    return form;
}

void PrintWindowLayout(std::string_view title)
{
    const HWND form = TopLevelWindow(title);
    RECT frame;
    GetWindowRect(form, &frame);
    PrintRect("window", frame, "");
    EnumChildWindows(form, PrintControl, reinterpret_cast<LPARAM>(FocusIn(form)));
}

// mingw-w64's import library names IID_IAccessible, but its symbol resolves to a code thunk rather than the
// GUID, and AccessibleObjectFromWindow then fails with E_NOINTERFACE.
constexpr IID kAccessibleInterface = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct ReleaseAccessible {
    void operator()(IAccessible* accessible) const { accessible->Release(); }
};
using AccessiblePointer = std::unique_ptr<IAccessible, ReleaseAccessible>;

// The client object of `window`, as a screen reader asks for it.
AccessiblePointer ClientObjectOf(HWND window)
{
    void* object = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessibleInterface,
                                                      &object);
    if (FAILED(result) || !object)
        throw Exception("AccessibleObjectFromWindow failed for '" + TextOf(window) + "' with HRESULT " +
                        std::to_string(static_cast<unsigned long>(result)));
    return AccessiblePointer(static_cast<IAccessible*>(object));
}

VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The object's name, "(none)" when it has none.
std::string AccessibleNameOf(IAccessible& accessible)
{
    BSTR name = nullptr;
    if (accessible.get_accName(Self(), &name) != S_OK || !name)
        return "(none)";
    const std::string text = Utf8Of({name, SysStringLen(name)});
    SysFreeString(name);
    return text;
}

bool IsAccessibleFocused(IAccessible& accessible)
{
    VARIANT state;
    VariantInit(&state);
    return accessible.get_accState(Self(), &state) == S_OK && state.vt == VT_I4 &&
           (state.lVal & STATE_SYSTEM_FOCUSED);
}

// Each control is asked for through its own window: Wine's client object of a form does not name its children.
BOOL CALLBACK PrintAccessibleControl(HWND control, LPARAM)
{
    try {
        const AccessiblePointer accessible = ClientObjectOf(control);
        std::printf("control %s%s\n", AccessibleNameOf(*accessible).c_str(),
                    IsAccessibleFocused(*accessible) ? " focused" : "");
    } catch (const Exception& exception) {
        std::printf("control error: %s\n", exception.what());
    }
    return TRUE;
}

void PrintAccessibleObjects(std::string_view title)
{
    const HWND form = TopLevelWindow(title);
    if (FAILED(CoInitialize(nullptr)))
        throw Exception("CoInitialize failed");
    std::printf("form %s\n", AccessibleNameOf(*ClientObjectOf(form)).c_str());
    EnumChildWindows(form, PrintAccessibleControl, 0);
    CoUninitialize();
}

// "font HEIGHT" with the height in the LOGFONT of the font the window's first control draws with, or
// "font none". It prints rather than throws, as it runs in a timer's callback, called from system code.
void PrintFontHeight(HWND form)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(GetWindow(form, GW_CHILD), WM_GETFONT, 0, 0));
    LOGFONTW description;
    if (font && GetObjectW(font, sizeof description, &description))
        std::printf("font %ld\n", description.lfHeight);
    else
        std::printf("font none\n");
}

// The width of an icon's colour bitmap (of its mask, for a monochrome icon), or 0 for no icon.
long IconWidth(HICON icon)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// The icon the window shows of that type (ICON_SMALL or ICON_BIG): its own, else its class's.
HICON IconOf(HWND window, WPARAM type, int class_index)
{
    const auto own = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, type, 0));
    return own ? own : reinterpret_cast<HICON>(GetClassLongPtrW(window, class_index));
}

void PrintIcons(HWND window)
{
    std::printf("icons %ld %ld\n", IconWidth(IconOf(window, ICON_SMALL, GCLP_HICONSM)),
                IconWidth(IconOf(window, ICON_BIG, GCLP_HICON)));
}

constexpr char kProbedForm[] = "Probed form";
int changed_pixels_per_inch = 0;

// Runs in the form's message loop once the form is up: prints, changes the density, prints, closes.
void CALLBACK ChangeDensity(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND form = FindWindowW(nullptr, Utf16Of(kProbedForm).c_str());
    if (!form || !IsWindowVisible(form))
        return;
    KillTimer(nullptr, timer);
    PrintWindowLayout(kProbedForm);
    PrintFontHeight(form);
    PrintIcons(form);
    RECT suggested = {100, 50, 100 + 1740, 50 + 1280};
    const WORD pixels_per_inch = static_cast<WORD>(changed_pixels_per_inch);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(pixels_per_inch, pixels_per_inch),
                 reinterpret_cast<LPARAM>(&suggested));
    PrintWindowLayout(kProbedForm);
    PrintFontHeight(form);
    PrintIcons(form);
    PostMessageW(form, WM_CLOSE, 0, 0);
}

// A form laid out as the program's is, at 96 pixels per inch, run through a change to that density.
void RunFormThroughDensityChange(const char* density)
{
    changed_pixels_per_inch = std::atoi(density);
    if (changed_pixels_per_inch <= 0)
        throw Exception("not a density: '" + std::string(density) + "'");
    if (!SetTimer(nullptr, 0, 100, ChangeDensity))
        throw Exception("SetTimer failed: " + runtime::LastErrorText());
    native::RunUntilClosed({kProbedForm, {192, 114, 870, 640}, clBtnFace,
                            {"MS Sans Serif", -11, 1, clWindowText, 0}, 96, "MAINICON",
                            {{"Button1", {344, 272, 75, 25}, true}}});
}

// Ctrl-C and Ctrl-Break reach every process on the console: the probe, as a shell, outlives them.
BOOL WINAPI OutliveControlEvents(DWORD)
{
    return TRUE;
}

DWORD InputModes(HANDLE input)
{
    DWORD modes = 0;
    if (!GetConsoleMode(input, &modes))
        throw Exception("GetConsoleMode failed: " + runtime::LastErrorText());
    return modes;
}

void Run(std::string_view modes, std::string_view program)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!SetConsoleMode(input, std::stoul(std::string(modes), nullptr, 16)))
        throw Exception("SetConsoleMode failed: " + runtime::LastErrorText());
    SetConsoleCtrlHandler(OutliveControlEvents, TRUE);
    std::wstring command_line = L"\"" + Utf16Of(program) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw Exception("CreateProcessW failed: " + runtime::LastErrorText());
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("status %08lX modes %lX\n", status, InputModes(input));
}

void Hold(std::string_view file, std::string_view seconds)
{
    const HANDLE held = CreateFileW(Utf16Of(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        throw Exception("CreateFileW failed for " + std::string(file) + ": " + runtime::LastErrorText());
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::stoul(std::string(seconds))) * 1000);
    CloseHandle(held);
}

void WriteResource(std::string_view name)
{
    const std::string_view bytes = forms::ResourceBytes(name);
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// The arguments as Windows passes them, in UTF-16, so that a title in any language reaches the probe whatever
// the ANSI code page: main's argv has them in that code page alone.
std::vector<std::string> Arguments()
{
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        throw Exception("CommandLineToArgvW failed: " + runtime::LastErrorText());
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace

int main()
{
    try {
        const std::vector<std::string> arguments = Arguments();
        const std::size_t count = arguments.size();
        const std::string_view command = count == 3 ? arguments[1] : "";
        if (command == "window")
            PrintWindowLayout(arguments[2]);
        else if (command == "accessible")
            PrintAccessibleObjects(arguments[2]);
        else if (command == "resource")
            WriteResource(arguments[2]);
        else if (command == "density-change")
            RunFormThroughDensityChange(arguments[2].c_str());
        else if (count == 4 && arguments[1] == "run")
            Run(arguments[2], arguments[3]);
        else if (count == 4 && arguments[1] == "hold")
            Hold(arguments[2], arguments[3]);
        else
            throw Exception("usage: probe window TITLE | probe accessible TITLE | probe resource NAME | probe density-change PIXELS_PER_INCH"
                            " | probe run MODES PROGRAM | probe hold FILE SECONDS");
    } catch (const Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.what());
        return 1;
    }
    return 0;
}
