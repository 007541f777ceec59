// Scales a form laid out at one pixel density to another: the back ends call it once they know the
// screen's density, and again when it changes, so every back end scales the same way.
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

}  // namespace forms
