// The fake window-system back end that the forms tests link in place of forms_native: it opens no
// display and records each call, so a test can read what the portable layer asked for and in what order.
#pragma once

#include "forms/native.h"

#include <string>
#include <vector>

struct FakeNative {
    // In call order: "RunUntilClosed", "AlertIfDisplayOpen: <message>", and the "OnCreate" of test forms.
    std::vector<std::string> events;
    int screen_pixels_per_inch = 96;      // the density of the screen it pretends to show forms on
    std::vector<native::FormView> shown;  // each form RunUntilClosed was given, scaled to that screen
};

// The one record; a test that reads it clears it first.
FakeNative& Fake();
