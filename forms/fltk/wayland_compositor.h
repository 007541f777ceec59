// Whether the Wayland compositor that the environment names answers, asked before FLTK 1.4 connects to it:
// FLTK would wait without bound for a compositor that accepts and never answers.
#pragma once

#include <string>

namespace wayland_compositor {

// The compositor's name as WAYLAND_DISPLAY gives it (a socket's name or path), or libwayland's default.
std::string Name();

// Empty when the compositor answers a round trip within a few seconds; otherwise why it cannot be used, in a
// few words that name it.
std::string WhyItDoesNotAnswer();

}  // namespace wayland_compositor
