// The bare Win32 reference of the start-up benchmark: one line on standard output, as the program's first
// prompt is, then a window of the program's size and place with one push button that does nothing.
// None of the program's own layer: no forms, no resources, no console set-up, no C++ library. Built twice: as
// bare_win32.exe, and as bare_win32_themed.exe with the program's manifest, for the common controls v6.
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

LRESULT CALLBACK BareProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    const char line[] = "bare_win32\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, sizeof line - 1, &written, nullptr);

    WNDCLASSW form_class = {};
    form_class.lpfnWndProc = BareProcedure;
    form_class.hInstance = instance;
    form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form_class.lpszClassName = L"BareForm";
    RegisterClassW(&form_class);
    const HWND form = CreateWindowExW(0, L"BareForm", L"Form1", WS_OVERLAPPEDWINDOW, 192, 114, 870, 640, nullptr,
                                      nullptr, instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Button1", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 344, 272, 75, 25,
                    form, nullptr, instance, nullptr);
    ShowWindow(form, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
