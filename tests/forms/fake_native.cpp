// The fake back end: implements native.h by recording the calls in Fake().
#include "tests/forms/fake_native.h"

#include "forms/scaling.h"

FakeNative& Fake()
{
    static FakeNative fake;
    return fake;
}

namespace native {

void RunUntilClosed(const FormView& form)
{
    Fake().events.push_back("RunUntilClosed");
    Fake().shown.push_back(forms::ScaledTo(form, Fake().screen_pixels_per_inch));
}

void AlertIfDisplayOpen(const std::string& message)
{
    Fake().events.push_back("AlertIfDisplayOpen: " + message);
}

}  // namespace native
