// Watches an X display for a top-level window with a given name and reports, on standard output, the moment
// it becomes viewable, as the X server's own events show it. Then, on a line from standard input, it asks the
// window manager to close that window, as a title bar's close box does.
//
// Prints "ready" once it watches the display, then "viewable NANOSECONDS" (CLOCK_MONOTONIC, the clock the
// benchmark's driver reads). Only windows created after "ready" count.
// Usage: window_watcher NAME
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A window may be destroyed between its event and our request about it; such a request then fails harmlessly.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool PropertyIs(Display* display, Window window, Atom property, const std::string& text)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &value) != Success)
        return false;
    const bool same = value && format == 8 && count == text.size() && std::memcmp(value, text.data(), count) == 0;
    if (value)
        XFree(value);
    return same;
}

// Toolkits set the legacy name, the UTF-8 one, or both.
bool IsNamed(Display* display, Window window, const std::string& name)
{
    return PropertyIs(display, window, XA_WM_NAME, name) ||
           PropertyIs(display, window, XInternAtom(display, "_NET_WM_NAME", False), name);
}

// Viewable: mapped, and so are all its ancestors, such as the frame a reparenting window manager puts around it.
bool IsViewableWindow(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // the request comes from a pager or similar tool, not from the application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// Follows every window created on the root: a client's own window, and the frame the window manager makes for
// it. The frame's MapNotify can be the event that makes the client viewable, so each event rechecks them all.
Window WaitUntilViewable(Display* display, const std::string& name)
{
    const Window root = DefaultRootWindow(display);
    std::vector<Window> created;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const long long received = MonotonicNanoseconds();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            created.push_back(event.xcreatewindow.window);
            XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
        }
        for (Window window : created) {
            if (IsNamed(display, window, name) && IsViewableWindow(display, window)) {
                std::cout << "viewable " << received << std::endl;
                return window;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: window_watcher NAME" << std::endl;
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "window_watcher: cannot open the X display '" << XDisplayName(nullptr) << "'" << std::endl;
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::cout << "ready" << std::endl;

    const Window window = WaitUntilViewable(display, argv[1]);
    std::string line;
    if (std::getline(std::cin, line))
        RequestClose(display, window);
    XCloseDisplay(display);
    return 0;
}
