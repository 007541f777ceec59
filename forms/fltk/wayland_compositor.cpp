// Asks the compositor for one round trip through libwayland-client, on a connection of its own that is closed
// again before FLTK opens its own.
#include "forms/fltk/wayland_compositor.h"

#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace wayland_compositor {
namespace {

constexpr std::chrono::seconds kAnswerBound{5};

void MarkAnswered(void* answered, wl_callback*, std::uint32_t) { *static_cast<bool*>(answered) = true; }

const wl_callback_listener kAnswerListener = {MarkAnswered};

// Sends a sync request and reads events until its callback is done; returns why not, or empty once it is.
std::string WhyNoRoundTrip(wl_display* display)
{
    bool answered = false;
    std::string why_not;
    wl_callback* const callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &kAnswerListener, &answered);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
    while (!answered && why_not.empty()) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                why_not = runtime::ErrnoText(errno);
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd socket = {wl_display_get_fd(display), POLLIN, 0};
        const bool flushed = wl_display_flush(display) >= 0 || errno == EAGAIN;
        const int ready = flushed && left.count() > 0 ? poll(&socket, 1, static_cast<int>(left.count())) : 0;
        const int error = errno;
        if (ready > 0) {
            if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
                why_not = runtime::ErrnoText(errno);
            continue;
        }
        wl_display_cancel_read(display);
        if (!flushed || (ready < 0 && error != EINTR))
            why_not = runtime::ErrnoText(error);
        else if (ready == 0)
            why_not = runtime::Translated("no answer within {1} seconds", {std::to_string(kAnswerBound.count())});
        // A wait a signal interrupted goes on, until the bound.
    }
    wl_callback_destroy(callback);
    return why_not;
}

}  // namespace

std::string Name()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

std::string WhyItDoesNotAnswer()
{
    wl_display* const display = wl_display_connect(nullptr);
    if (!display)
        return runtime::Translated("the Wayland compositor '{1}' cannot be reached ({2})",
                                   {Name(), runtime::ErrnoText(errno)});
    const std::string why_not = WhyNoRoundTrip(display);
    wl_display_disconnect(display);
    if (why_not.empty())
        return "";
    return runtime::Translated("the Wayland compositor '{1}' does not answer ({2})", {Name(), why_not});
}

}  // namespace wayland_compositor
