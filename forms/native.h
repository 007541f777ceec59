// What a window-system back end provides: one call that shows a form and runs it until it is closed,
// and a message box. Nothing here opens the display before RunUntilClosed.
#pragma once

#include "forms/controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace native {

struct Bounds {
    int left, top, width, height;
};

struct FontView {
    std::string name;
    int height;  // negative: character height in pixels; positive: cell height
    int charset;
    TColor colour;
    unsigned style;  // TFontStyle flags
};

struct ButtonView {
    std::string caption;
    Bounds bounds;  // in the form's client area
    bool focused;
};

struct FormView {
    std::string caption;
    // Win32 takes these as the outer frame; on X11, where the window manager draws the frame,
    // they are the window the program owns (its client area).
    Bounds bounds;
    TColor colour;
    FontView font;        // for the form's controls
    int pixels_per_inch;  // the density its places and sizes are given at
    std::string_view icon_resource;
    std::vector<ButtonView> buttons;
};

// Opens the display, shows the form with its buttons, scaled to the screen's density with forms::ScaledTo,
// and dispatches its events until the user closes it.
void RunUntilClosed(const FormView& form);

// Shows the message in a message box when a display is open; otherwise does nothing.
void AlertIfDisplayOpen(const std::string& message);

}  // namespace native
