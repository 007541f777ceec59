// The fake back end: implements native.h by recording the calls in Fake().
#include "tests/forms/fake_native.h"

FakeNative& Fake()
{
    static FakeNative fake;
    return fake;
}

namespace native {

void RunUntilClosed(const FormView& form)
{
    Fake().events.push_back("RunUntilClosed");
    Fake().shown.push_back(form);
}

void AlertIfDisplayOpen(const std::string& message)
{
    Fake().events.push_back("AlertIfDisplayOpen: " + message);
}

}  // namespace native
