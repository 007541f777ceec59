// GLib's default main context driven from FLTK's loop, as an external loop drives one: a check before FLTK
// sleeps dispatches the sources that are ready, then prepares the context again and hands FLTK the
// descriptors GLib polls and GLib's next timeout. FLTK's wait then wakes as soon as either has something, and
// the check before its next wait dispatches it. A screen reader asks the program over D-Bus for every event,
// so a timer that polled GLib would make each answer wait for its next tick.
#include "forms/fltk/accessibility/glib_main_context.h"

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
    void (*after_dispatch)() = nullptr;
    std::vector<GPollFD> descriptors;  // as the last query gave them
    std::vector<Watched> watched;      // as FLTK watches them
};

LoopState& Loop()
{
    static LoopState loop;
    return loop;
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
    for (const Watched& w : Loop().watched)
        Fl::remove_fd(w.descriptor, w.events);
    Loop().watched.clear();
}

void WatchDescriptors()
{
    std::vector<Watched> wanted;
    for (const GPollFD& d : Loop().descriptors)
        wanted.push_back({d.fd, FltkEventsOf(d.events)});
    if (wanted == Loop().watched)
        return;
    StopWatching();
    for (const Watched& w : wanted)
        Fl::add_fd(w.descriptor, w.events, WakeOnDescriptor);
    Loop().watched = std::move(wanted);
}

// GLib's timeout is in milliseconds, -1 for none.
void WakeAfter(gint milliseconds)
{
    Fl::remove_timeout(WakeOnTimeout);
    if (milliseconds >= 0)
        Fl::add_timeout(milliseconds / 1000.0, WakeOnTimeout);
}

// The descriptors GLib polls: as many as the query says there are, and no more, since a source that has gone
// (a reader's connection closed) leaves its descriptor closed, and one left watched would wake FLTK at once.
gint QueryDescriptors(gint max_priority)
{
    LoopState& loop = Loop();
    gint timeout = -1;
    gint count = 0;
    while ((count = g_main_context_query(loop.context, max_priority, &timeout, loop.descriptors.data(),
                                         static_cast<gint>(loop.descriptors.size()))) >
           static_cast<gint>(loop.descriptors.size()))
        loop.descriptors.resize(static_cast<std::size_t>(count));
    loop.descriptors.resize(static_cast<std::size_t>(count));
    return timeout;
}

void PrepareAndWatch()
{
    gint max_priority = 0;
    g_main_context_prepare(Loop().context, &max_priority);
    const gint timeout = QueryDescriptors(max_priority);
    WatchDescriptors();
    WakeAfter(timeout);
}

// GLib's own step without waiting: prepared afresh, since a source may have run a loop of its own on the
// context since the last prepare (the bridge does, waiting for a reader's answer to a key).
void DispatchReadyGLibSources()
{
    g_main_context_iteration(Loop().context, FALSE);
}

void Step(void*)
{
    DispatchReadyGLibSources();
    Loop().after_dispatch();
    PrepareAndWatch();
}

}  // namespace

void DriveGLibFromFltk(void (*after_dispatch)())
{
    LoopState& loop = Loop();
    loop.context = g_main_context_default();
    loop.after_dispatch = after_dispatch;
    g_main_context_acquire(loop.context);
    Fl::add_check(Step);
    PrepareAndWatch();
}

void StopDrivingGLib()
{
    LoopState& loop = Loop();
    if (!loop.context)
        return;
    Fl::remove_check(Step);
    Fl::remove_timeout(WakeOnTimeout);
    StopWatching();
    DispatchReadyGLibSources();
    g_main_context_release(loop.context);
    loop.context = nullptr;
}

}  // namespace accessibility
