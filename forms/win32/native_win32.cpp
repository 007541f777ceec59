// The forms back end on Win32: a top-level window with native push buttons, run by a dialog-style message loop.
// Implements native.h; links user32, gdi32 and comctl32, whose version 6 the program's manifest asks for.
#include "forms/native.h"

#include "forms/scaling.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <windows.h>

#include <commctrl.h>

#include "runtime/text_win32.h"

#include <exception>
#include <string>
#include <vector>

namespace native {
namespace {

using runtime::LastErrorText;
using runtime::Translated;
using win32::Utf16Of;

constexpr wchar_t kFormClass[] = L"MatrixExerciseForm";
constexpr wchar_t kAlertCaption[] = L"" MATRIX_PROGRAM_NAME;
// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
constexpr int kFirstButtonId = 100;

struct FormState {
    HWND focused = nullptr;  // the control that gets the focus back when the form is activated again
    FormView design;         // the form as laid out, which each change of density scales anew
    HFONT font = nullptr;    // the buttons' font at the form's current density
    std::exception_ptr failure;  // an error in the window procedure, thrown again once the message loop ends
    HICON small_icon = nullptr;  // the form's icons at its current density, which it owns
    HICON large_icon = nullptr;
};

FormState& Form()
{
    static FormState form;
    return form;
}

// A system colour's brush belongs to the system; a class's own brush is deleted with the class at exit.
HBRUSH BrushOf(TColor colour)
{
    if (colour & kSystemColour) {
        const int index = static_cast<int>(colour & ~kSystemColour);
        const HBRUSH brush = GetSysColorBrush(index);
        if (!brush)
            throw Exception(Translated("Windows has no system colour {1}", {std::to_string(index)}));
        return brush;
    }
    const HBRUSH brush = CreateSolidBrush(colour);
    if (!brush)
        throw Exception(Translated("{1} failed: {2}", {"CreateSolidBrush", LastErrorText()}));
    return brush;
}

// A system metric at a density: GetSystemMetricsForDpi where Windows has it (10 1607 and later), else the
// metric at the system's density, as GetSystemMetrics gives it.
int SystemMetricAt(int metric, int pixels_per_inch)
{
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto get_system_metrics_for_dpi = reinterpret_cast<GetSystemMetricsForDpiFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (get_system_metrics_for_dpi)
        return get_system_metrics_for_dpi(metric, static_cast<UINT>(pixels_per_inch));
    return GetSystemMetrics(metric);
}

// The icon's image of the size that `size_metric` (SM_CXICON or SM_CXSMICON) has at that density, or the one
// Windows scales best to it.
HICON IconOf(std::string_view name, int size_metric, int pixels_per_inch)
{
    const int size = SystemMetricAt(size_metric, pixels_per_inch);
    const HANDLE icon =
        LoadImageW(GetModuleHandleW(nullptr), Utf16Of(name).c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    if (!icon)
        throw Exception(Translated("{1} failed for the icon '{2}': {3}", {"LoadImageW", name, LastErrorText()}));
    return static_cast<HICON>(icon);
}

void FreeIcons()
{
    FormState& state = Form();
    if (state.small_icon)
        DestroyIcon(state.small_icon);
    if (state.large_icon)
        DestroyIcon(state.large_icon);
}

// Gives the form its title bar's and taskbar's icons at that density, and frees those it had.
void SetIcons(HWND window, int pixels_per_inch)
{
    FormState& state = Form();
    const HICON small_icon = IconOf(state.design.icon_resource, SM_CXSMICON, pixels_per_inch);
    const HICON large_icon = IconOf(state.design.icon_resource, SM_CXICON, pixels_per_inch);
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    FreeIcons();
    state.small_icon = small_icon;
    state.large_icon = large_icon;
}

// Win32 takes a font's height as given: negative for the character height, positive for the cell height.
HFONT FontOf(const FontView& font)
{
    const HFONT handle = CreateFontW(font.height, 0, 0, 0, font.style & fsBold ? FW_BOLD : FW_NORMAL,
                                     (font.style & fsItalic) != 0, (font.style & fsUnderline) != 0,
                                     (font.style & fsStrikeOut) != 0,
                                     static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Utf16Of(font.name).c_str());
    if (!handle)
        throw Exception(Translated("{1} failed for '{2}': {3}", {"CreateFontW", font.name, LastErrorText()}));
    return handle;
}

// The density of the monitor the window is on, or where Windows lacks GetDpiForWindow (before Windows 10
// 1607), the system's. The function is looked up at run time so that the program starts there too.
int ScreenPixelsPerInch(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (get_dpi_for_window)
        return static_cast<int>(get_dpi_for_window(window));
    const HDC screen = GetDC(nullptr);
    if (!screen)
        throw Exception(Translated("{1} failed: {2}", {"GetDC", LastErrorText()}));
    const int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels_per_inch;
}

// Places and sizes the buttons and gives them their font at that density, scaling the form as laid out each
// time so that no rounding adds up; returns the form at that density. A button without a font of its own
// would draw in the bold System font.
FormView ScaleControls(HWND window, int pixels_per_inch)
{
    FormState& state = Form();
    const FormView form = forms::ScaledTo(state.design, pixels_per_inch);
    const HFONT font = FontOf(form.font);  // shared by the buttons, so deleted only once they have another
    int id = kFirstButtonId;
    for (const ButtonView& view : form.buttons) {
        const HWND button = GetDlgItem(window, id++);
        const Bounds& b = view.bounds;
        if (!SetWindowPos(button, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE))
            throw Exception(
                Translated("{1} failed for the button '{2}': {3}", {"SetWindowPos", view.caption, LastErrorText()}));
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (state.font)
        DeleteObject(state.font);
    state.font = font;
    return form;
}

// Moved to a monitor of another density, the form takes the frame Windows suggests for it there.
void FollowDensity(HWND window, int pixels_per_inch, const RECT& suggested)
{
    ScaleControls(window, pixels_per_inch);
    SetIcons(window, pixels_per_inch);
    if (!SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                      suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE))
        throw Exception(Translated("{1} failed for the form: {2}", {"SetWindowPos", LastErrorText()}));
}

// Remembers the focused control when the form is deactivated, as a dialog does, to give it back later.
void RememberFocus(HWND form)
{
    const HWND focus = GetFocus();
    if (focus && IsChild(form, focus))
        Form().focused = focus;
}

// Gives the remembered control the focus; false when there is none.
bool RestoreFocus()
{
    if (!Form().focused)
        return false;
    SetFocus(Form().focused);
    return true;
}

LRESULT HandleFormMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE)
            RememberFocus(window);
        // As a dialog does, an activation gives the remembered control the focus: a form restored from minimised
        // is activated while it has the focus itself, so no WM_SETFOCUS follows. Minimised, the form keeps the
        // focus itself, as the default gives it.
        else if (!HIWORD(wparam) && RestoreFocus())
            return 0;
        break;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_DPICHANGED:
        FollowDensity(window, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// No exception may pass through the system's code that calls a window procedure: an error, an Exception or
// any other (std::bad_alloc), closes the form, and the message loop throws it again once it has ended.
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    try {
        return HandleFormMessage(window, message, wparam, lparam);
    } catch (...) {
        if (!Form().failure)  // the first error is the cause; later ones follow from it
            Form().failure = std::current_exception();
        DestroyWindow(window);
        return 0;
    }
}

// Windows always has a display; with the manifest's common controls v6, "BUTTON" names the themed button of
// comctl32, which must be loaded.
void StartWindowSystem()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    if (!InitCommonControlsEx(&controls))
        throw Exception(Translated("{1} failed: {2}", {"InitCommonControlsEx", LastErrorText()}));
}

void RegisterFormClass(const FormView& form)
{
    WNDCLASSEXW form_class = {};
    form_class.cbSize = sizeof form_class;
    form_class.lpfnWndProc = FormProcedure;
    form_class.hInstance = GetModuleHandleW(nullptr);
    form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form_class.hbrBackground = BrushOf(form.colour);
    form_class.lpszClassName = kFormClass;
    if (!RegisterClassExW(&form_class))
        throw Exception(Translated("{1} failed: {2}", {"RegisterClassExW", LastErrorText()}));
}

// Win32 sizes a top-level window by its outer frame, as the form's Width and Height are meant.
HWND CreateHiddenWindow(const FormView& form)
{
    const Bounds& b = form.bounds;
    const HWND window = CreateWindowExW(0, kFormClass, Utf16Of(form.caption).c_str(), WS_OVERLAPPEDWINDOW, b.left,
                                        b.top, b.width, b.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw Exception(
            Translated("{1} failed for the form '{2}': {3}", {"CreateWindowExW", form.caption, LastErrorText()}));
    return window;
}

// The work area (the monitor less the taskbar and docked bars) of the monitor that holds most of the window.
Bounds WorkAreaOf(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        throw Exception(Translated("{1} failed: {2}", {"GetMonitorInfoW", LastErrorText()}));
    const RECT& work = monitor.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// Gives the hidden window the form's frame, kept whole on the work area of its monitor: Windows shows a
// window larger than the screen as it is, its title bar's buttons beyond the screen's edge.
void PlaceHiddenWindow(HWND window, const Bounds& frame)
{
    const Bounds fitted = forms::FittedInto(frame, WorkAreaOf(window));
    if (!SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                      SWP_NOZORDER | SWP_NOACTIVATE))
        throw Exception(Translated("{1} failed for the form: {2}", {"SetWindowPos", LastErrorText()}));
}

HWND AddButton(HWND form, const ButtonView& view, int id)
{
    const Bounds& b = view.bounds;
    const HWND button = CreateWindowExW(0, L"BUTTON", Utf16Of(view.caption).c_str(),
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, b.left, b.top, b.width,
                                        b.height, form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                        GetModuleHandleW(nullptr), nullptr);
    if (!button)
        throw Exception(
            Translated("{1} failed for the button '{2}': {3}", {"CreateWindowExW", view.caption, LastErrorText()}));
    return button;
}

// Adds the buttons to the form, as laid out and without their font until ScaleControls; returns the one to
// focus, or null.
HWND AddButtons(HWND form, const std::vector<ButtonView>& buttons)
{
    HWND focused = nullptr;
    int id = kFirstButtonId;
    for (const ButtonView& view : buttons) {
        const HWND button = AddButton(form, view, id++);
        if (view.focused)
            focused = button;
    }
    return focused;
}

// SW_SHOWDEFAULT shows the form the way the program was started, such as minimised from a shortcut. The
// control to focus is known before the form is shown, whose activation gives it the focus.
void ShowWithFocus(HWND form, HWND focused)
{
    Form().focused = focused;
    ShowWindow(form, SW_SHOWDEFAULT);
    RestoreFocus();
}

// The dialog manager moves the focus on Tab and presses the focused button on Space or Enter.
void DispatchUntilClosed(HWND form)
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            throw Exception(Translated("{1} failed: {2}", {"GetMessageW", LastErrorText()}));
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (Form().failure)
        std::rethrow_exception(Form().failure);
}

}  // namespace

void RunUntilClosed(const FormView& design)
{
    FormState& state = Form();
    state.design = design;
    StartWindowSystem();
    RegisterFormClass(design);
    const HWND window = CreateHiddenWindow(design);
    const HWND focused = AddButtons(window, design.buttons);
    // The monitor the form opens on is known once its window exists; the form is scaled and fitted to it before
    // it shows.
    const int pixels_per_inch = ScreenPixelsPerInch(window);
    PlaceHiddenWindow(window, ScaleControls(window, pixels_per_inch).bounds);
    SetIcons(window, pixels_per_inch);
    ShowWithFocus(window, focused);
    DispatchUntilClosed(window);
    DeleteObject(state.font);
    FreeIcons();
}

// Windows always has a display, so the message is always shown.
void AlertIfDisplayOpen(const std::string& message)
{
    MessageBoxW(nullptr, Utf16Of(message).c_str(), kAlertCaption, MB_OK | MB_ICONERROR);
}

}  // namespace native
