// Fits a form to the screen it opens on: scales it from the pixel density it was laid out at to the screen's,
// and keeps it within the screen's work area. The back ends call these once they know the screen, so every
// back end scales and fits the same way.
#pragma once

#include "forms/density.h"
#include "forms/native.h"

namespace forms {

// value * numerator / denominator, rounded to the nearest integer with halves away from zero, as Win32's
// MulDiv rounds. The denominator must be positive; a result beyond an int throws an Exception.
int MulDivRounded(int value, int numerator, int denominator);

// The form as laid out at `pixels_per_inch`: its size, its buttons' places and sizes and its font's height
// multiplied by pixels_per_inch / form.pixels_per_inch. Its place on the screen stays as it was laid out.
native::FormView ScaledTo(const native::FormView& form, int pixels_per_inch);

// The window's bounds kept within the area: its size shrunk to the area's where it is larger, and its place
// moved, as little as it must be, for all of it to lie inside; bounds that fit are returned as they are. Only
// the window shrinks: what it holds keeps its place and size. An area of no width or height keeps the window
// at least 1 x 1, at the area's corner.
native::Bounds FittedInto(const native::Bounds& window, const native::Bounds& area);

}  // namespace forms
