#include "forms/scaling.h"

#include "runtime/exception.h"
#include "runtime/translation.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>

namespace forms {

int MulDivRounded(int value, int numerator, int denominator)
{
    assert(denominator > 0);
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t quotient = (product < 0 ? product - half : product + half) / denominator;
    if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
        throw Exception(runtime::Translated("cannot scale {1} by {2}/{3}: the result is too large",
                                            {std::to_string(value), std::to_string(numerator),
                                             std::to_string(denominator)}));
    return static_cast<int>(quotient);
}

native::FormView ScaledTo(const native::FormView& form, int pixels_per_inch)
{
    const auto scale = [&](int length) { return MulDivRounded(length, pixels_per_inch, form.pixels_per_inch); };
    native::FormView scaled = form;
    scaled.pixels_per_inch = pixels_per_inch;
    scaled.bounds.width = scale(form.bounds.width);
    scaled.bounds.height = scale(form.bounds.height);
    scaled.font.height = scale(form.font.height);
    for (native::ButtonView& button : scaled.buttons) {
        native::Bounds& b = button.bounds;
        b = {scale(b.left), scale(b.top), scale(b.width), scale(b.height)};
    }
    return scaled;
}

namespace {

// The length shrunk to the room, and the start moved into it so that the whole length lies there.
void FitSpan(int& start, int& length, int room_start, int room_length)
{
    length = std::max(1, std::min(length, room_length));
    start = std::max(room_start, std::min(start, room_start + room_length - length));
}

}  // namespace

native::Bounds FittedInto(const native::Bounds& window, const native::Bounds& area)
{
    native::Bounds fitted = window;
    FitSpan(fitted.left, fitted.width, area.left, area.width);
    FitSpan(fitted.top, fitted.height, area.top, area.height);
    return fitted;
}

}  // namespace forms
