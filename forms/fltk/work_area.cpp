// Keeps a form's window on the screen whole with its frame: the work area from FLTK, which on X11 reads the
// desktop's _NET_WORKAREA, and on X11 the frame's sides from the window manager, which EWMH lets a program ask
// for before its window is mapped.
#include "forms/fltk/work_area.h"

#include "forms/density.h"
#include "forms/scaling.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace native {
namespace {

// A frame's sides at most this thick at 96 pixels per inch, and thicker in proportion on denser screens,
// where desktops scale their title bars too. A window that fits the work area with that much room on each
// side needs no more: the window manager is not asked, and the window opens as it was laid out.
constexpr int kThickestFrameAt96 = 48;
// The window manager answers at once; one that says it answers but does not costs the start this much.
constexpr auto kFrameAnswerTimeout = std::chrono::milliseconds(250);

struct FrameSides {
    int left = 0, right = 0, top = 0, bottom = 0;
};

bool SameBounds(const Bounds& a, const Bounds& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

Bounds Inset(const Bounds& area, const FrameSides& frame)
{
    return {area.left + frame.left, area.top + frame.top, area.width - frame.left - frame.right,
            area.height - frame.top - frame.bottom};
}

Bounds Intersection(const Bounds& a, const Bounds& b)
{
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The work area of the monitor that holds most of the window. The desktop's work area is one rectangle over
// all monitors, which FLTK gives as the first monitor's, so it is cut to the monitor.
Bounds WorkAreaOf(const Bounds& window)
{
    const int monitor = Fl::screen_num(window.left, window.top, window.width, window.height);
    Bounds work_area = {}, whole = {};
    Fl::screen_work_area(work_area.left, work_area.top, work_area.width, work_area.height, monitor);
    Fl::screen_xywh(whole.left, whole.top, whole.width, whole.height, monitor);
    return Intersection(work_area, whole);
}

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

// Whether a window manager runs that says, in the root window's _NET_SUPPORTED, that it tells a window's frame
// before the window is mapped. A bare X server has none, and draws no frame either.
bool WindowManagerTellsFrames()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, bytes_after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, DefaultRootWindow(fl_display), AtomNamed("_NET_SUPPORTED"),
                                          0, 4096, False, XA_ATOM, &type, &format, &count, &bytes_after, &data);
    if (status != Success || !data)
        return false;
    const Atom wanted = AtomNamed("_NET_REQUEST_FRAME_EXTENTS");
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    const bool supported = format == 32 && std::find(atoms, atoms + count, wanted) != atoms + count;
    XFree(data);
    return supported;
}

// The frame's sides that the window manager set on the window in _NET_FRAME_EXTENTS; none if it did not.
FrameSides FrameSidesSetOn(Window window, Atom frame_extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, bytes_after = 0;
    unsigned char* data = nullptr;
    FrameSides frame;
    const int status = XGetWindowProperty(fl_display, window, frame_extents, 0, 4, False, XA_CARDINAL, &type,
                                          &format, &count, &bytes_after, &data);
    if (status == Success && data && format == 32 && count == 4) {
        const long* sides = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        const auto side = [&](int i) { return static_cast<int>(std::clamp(sides[i], 0L, 1L << 16)); };
        frame = {side(0), side(1), side(2), side(3)};
    }
    if (data)
        XFree(data);
    return frame;
}

// Waits, at most until the deadline, for the window manager to set the frame's sides on the window.
bool FrameSidesArrive(Window window, Atom frame_extents, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        XEvent event;
        while (XCheckTypedWindowEvent(fl_display, window, PropertyNotify, &event))
            if (event.xproperty.atom == frame_extents)
                return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection = {ConnectionNumber(fl_display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

// The frame the window manager would put around a new window, as it answers for a window of the program's
// own that is never mapped. Without such a window manager, or without its answer in time, the program takes
// no frame: it then cannot know one.
FrameSides AskedFrameSides()
{
    if (!WindowManagerTellsFrames())
        return {};
    const Window probe = XCreateSimpleWindow(fl_display, DefaultRootWindow(fl_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(fl_display, probe, PropertyChangeMask);
    XEvent request;
    std::memset(&request, 0, sizeof request);
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = AtomNamed("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(fl_display, DefaultRootWindow(fl_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(fl_display);
    const Atom frame_extents = AtomNamed("_NET_FRAME_EXTENTS");
    const bool answered = FrameSidesArrive(probe, frame_extents, std::chrono::steady_clock::now() + kFrameAnswerTimeout);
    const FrameSides frame = answered ? FrameSidesSetOn(probe, frame_extents) : FrameSides{};
    XDestroyWindow(fl_display, probe);
    return frame;
}

}  // namespace

Bounds FittedToWorkArea(const Bounds& window, int pixels_per_inch)
{
    const Bounds work_area = WorkAreaOf(window);
    const int thickest = forms::MulDivRounded(kThickestFrameAt96, pixels_per_inch, forms::kStandardPixelsPerInch);
    const Bounds room_for_any_frame = Inset(work_area, {thickest, thickest, thickest, thickest});
    if (SameBounds(forms::FittedInto(window, room_for_any_frame), window))
        return window;
    // FLTK 1.4 on Wayland has no X display: there the compositor places the window, and its frame cannot be
    // known before the window is shown, so the window keeps room for the thickest frame.
    if (!fl_display)
        return forms::FittedInto(window, room_for_any_frame);
    return forms::FittedInto(window, Inset(work_area, AskedFrameSides()));
}

}  // namespace native
