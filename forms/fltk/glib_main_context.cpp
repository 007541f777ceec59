// GLib's default main context driven from FLTK's loop, as an external loop drives one: before FLTK sleeps, a
// check callback dispatches the sources that are ready, then prepares the context again and hands FLTK the
// descriptors GLib polls and GLib's next timeout. FLTK's wait then wakes as soon as either has something, and
// the check before its next wait dispatches it. A screen reader asks the program over D-Bus for every event,
// so a timer that polled GLib would make each answer wait for its next tick.
#include "forms/fltk/glib_main_context.h"

#include <FL/Fl.H>
#include <glib.h>

#include <utility>
#include <vector>

namespace accessibility {
namespace {

struct Watched {
    int descriptor;
    int events;  // FL_READ, FL_WRITE, FL_EXCEPT
    bool operator==(const Watched&) const = default;
};

struct LoopState {
    GMainContext* context = nullptr;
    std::vector<GPollFD> descriptors;  // as the last query gave them
    std::vector<Watched> watched;      // as FLTK watches them
    gint max_priority = 0;
    bool prepared = false;
};

LoopState& State()
{
    static LoopState state;
    return state;
}

// FLTK's wait returns once a descriptor or the timeout fires; the check before its next wait does the work.
void WakeOnDescriptor(FL_SOCKET, void*) {}
void WakeOnTimeout(void*) {}

// select(), which FLTK waits with, reports a hang-up or an error as readable.
int FltkEventsOf(gushort events)
{
    int fltk_events = 0;
    if (events & (G_IO_IN | G_IO_HUP | G_IO_ERR))
        fltk_events |= FL_READ;
    if (events & G_IO_OUT)
        fltk_events |= FL_WRITE;
    if (events & G_IO_PRI)
        fltk_events |= FL_EXCEPT;
    return fltk_events;
}

void StopWatching()
{
    for (const Watched& w : State().watched)
        Fl::remove_fd(w.descriptor, w.events);
    State().watched.clear();
}

void WatchDescriptors()
{
    std::vector<Watched> wanted;
    for (const GPollFD& d : State().descriptors)
        wanted.push_back({d.fd, FltkEventsOf(d.events)});
    if (wanted == State().watched)
        return;
    StopWatching();
    for (const Watched& w : wanted)
        Fl::add_fd(w.descriptor, w.events, WakeOnDescriptor);
    State().watched = std::move(wanted);
}

// GLib's timeout is in milliseconds, -1 for none.
void WakeAfter(gint milliseconds)
{
    Fl::remove_timeout(WakeOnTimeout);
    if (milliseconds >= 0)
        Fl::add_timeout(milliseconds / 1000.0, WakeOnTimeout);
}

void PrepareAndWatch()
{
    LoopState& s = State();
    g_main_context_prepare(s.context, &s.max_priority);
    gint timeout = -1;
    gint count = 0;
    while ((count = g_main_context_query(s.context, s.max_priority, &timeout, s.descriptors.data(),
                                         static_cast<gint>(s.descriptors.size()))) >
           static_cast<gint>(s.descriptors.size()))
        s.descriptors.resize(static_cast<std::size_t>(count));
    s.descriptors.resize(static_cast<std::size_t>(count));
    s.prepared = true;
    WatchDescriptors();
    WakeAfter(timeout);
}

// Dispatches what GLib has ready now, without waiting.
void DispatchReadyGLibSources()
{
    LoopState& s = State();
    if (!s.prepared)
        return;
    s.prepared = false;
    g_poll(s.descriptors.data(), static_cast<guint>(s.descriptors.size()), 0);
    if (g_main_context_check(s.context, s.max_priority, s.descriptors.data(), static_cast<gint>(s.descriptors.size())))
        g_main_context_dispatch(s.context);
}

void BeforeFltkWaits(void*)
{
    DispatchReadyGLibSources();
    PrepareAndWatch();
}

}  // namespace

void DriveGLibFromFltk()
{
    State().context = g_main_context_default();
    g_main_context_acquire(State().context);
    Fl::add_check(BeforeFltkWaits);
    PrepareAndWatch();
}

void StopDrivingGLib()
{
    LoopState& s = State();
    if (!s.context)
        return;
    Fl::remove_check(BeforeFltkWaits);
    Fl::remove_timeout(WakeOnTimeout);
    StopWatching();
    DispatchReadyGLibSources();
    g_main_context_release(s.context);
    s.context = nullptr;
}

}  // namespace accessibility
