// Scaling a form from the density it was laid out at to the screen's: the rounding, and the form, its
// button and its font as the fake back end's screen at various densities gets them.
#include "tests/forms/forms_test.h"

#include "forms/scaling.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

class TLaidOutAt120 : public TForm {
public:
    using TForm::TForm;
    TButton* Ok = nullptr;
};

}  // namespace

template <>
const PublishedMembers<TLaidOutAt120>& Published<TLaidOutAt120>()
{
    static const PublishedMembers<TLaidOutAt120> members{
        "TLaidOutAt120", {PublishedField("Ok", &TLaidOutAt120::Ok)}, {}};
    return members;
}

namespace {

struct Division {
    int value, numerator, denominator, quotient;
};

const Division kDivisions[] = {
    {5, 1, 2, 3},  // halves go away from zero
    {-5, 1, 2, -3},
    {7, 1, 2, 4},
    {-7, 1, 2, -4},
    {2, 1, 3, 1},  // otherwise to the nearest integer, on either side of zero
    {-2, 1, 3, -1},
    {1, 1, 3, 0},
    {-1, 1, 3, 0},
    {0, 144, 96, 0},
    {-11, 96, 96, -11},
    {INT_MAX, 3, 3, INT_MAX},  // the product does not fit in an int
    {INT_MIN, 2, 2, INT_MIN},
};

TEST(MulDivRounded, RoundsToTheNearestWithHalvesAwayFromZero)
{
    for (const Division& d : kDivisions) {
        SCOPED_TRACE(std::to_string(d.value) + " * " + std::to_string(d.numerator) + " / " +
                     std::to_string(d.denominator));
        EXPECT_EQ(d.quotient, forms::MulDivRounded(d.value, d.numerator, d.denominator));
    }
}

TEST(MulDivRounded, AResultBeyondAnIntIsAnError)
{
    EXPECT_EQ("cannot scale 2000000000 by 192/96: the result is too large",
              ErrorFrom([] { forms::MulDivRounded(2000000000, 192, 96); }));
    EXPECT_EQ("cannot scale -2000000000 by 192/96: the result is too large",
              ErrorFrom([] { forms::MulDivRounded(-2000000000, 192, 96); }));
}

std::array<int, 4> Corners(const native::Bounds& b) { return {b.left, b.top, b.width, b.height}; }

// The main form of a new application as the fake back end shows it on a screen of that density.
template <class Form>
native::FormView ShownAt(int screen_pixels_per_inch)
{
    Fake() = {};
    Fake().screen_pixels_per_inch = screen_pixels_per_inch;
    TApplication application(nullptr);
    Form* form = nullptr;
    application.CreateForm(form);
    application.Run();
    return Fake().shown.at(0);
}

struct Screen {
    int pixels_per_inch;
    std::array<int, 4> form;
    std::array<int, 4> button;
    int font_height;
};

// The program's form, laid out at 96 pixels per inch at 192,114, 870 x 640, with its button at 344,272,
// 75 x 25 and its font's characters 11 pixels high.
const Screen kScreens[] = {
    {96, {192, 114, 870, 640}, {344, 272, 75, 25}, -11},
    {120, {192, 114, 1088, 800}, {430, 340, 94, 31}, -14},   // 1087.5, 93.75, 31.25, -13.75
    {144, {192, 114, 1305, 960}, {516, 408, 113, 38}, -17},  // 112.5, 37.5, -16.5
    {192, {192, 114, 1740, 1280}, {688, 544, 150, 50}, -22},
    {101, {192, 114, 915, 673}, {362, 286, 79, 26}, -12},  // 915.3, 673.3, 361.9, 286.2, 78.9, 26.3, -11.6
};

TEST(Scaling, TheFormItsButtonAndItsFontFollowTheScreensDensity)
{
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.pixels_per_inch);
        const native::FormView view = ShownAt<TestForm1>(screen.pixels_per_inch);
        EXPECT_EQ(screen.form, Corners(view.bounds));
        ASSERT_EQ(1u, view.buttons.size());
        EXPECT_EQ(screen.button, Corners(view.buttons[0].bounds));
        EXPECT_EQ(screen.font_height, view.font.height);
        EXPECT_EQ(screen.pixels_per_inch, view.pixels_per_inch);
    }
}

TEST(Scaling, AFormIsScaledFromTheDensityItWasLaidOutAt)
{
    const native::FormView at_96 = ShownAt<TLaidOutAt120>(96);
    EXPECT_EQ((std::array{10, 20, 240, 160}), Corners(at_96.bounds));
    EXPECT_EQ((std::array{80, 40, 75, 25}), Corners(at_96.buttons.at(0).bounds));  // 75.2, 24.8
    EXPECT_EQ(-12, at_96.font.height);

    const native::FormView at_120 = ShownAt<TLaidOutAt120>(120);
    EXPECT_EQ((std::array{10, 20, 300, 200}), Corners(at_120.bounds));
    EXPECT_EQ((std::array{100, 50, 94, 31}), Corners(at_120.buttons.at(0).bounds));
    EXPECT_EQ(-15, at_120.font.height);
}

struct Fit {
    const char* what;
    std::array<int, 4> window;  // left, top, width, height
    std::array<int, 4> area;
    std::array<int, 4> fitted;
};

// The program's form at 96 and 144 pixels per inch, at 192,114, in the areas a window may have on screens of
// 1920 x 1080, 800 x 480 and 1280 x 800, less a title bar of 20 pixels and borders of 1.
const Fit kFits[] = {
    {"fits as it is", {192, 114, 870, 640}, {1, 20, 1918, 1059}, {192, 114, 870, 640}},
    {"fits exactly", {1, 20, 798, 459}, {1, 20, 798, 459}, {1, 20, 798, 459}},
    {"too large both ways", {192, 114, 870, 640}, {1, 20, 798, 459}, {1, 20, 798, 459}},
    {"too large at 144 dpi", {192, 114, 1305, 960}, {1, 20, 1278, 779}, {1, 20, 1278, 779}},
    {"too wide only: moved left, not shrunk down", {192, 114, 870, 640}, {1, 20, 1000, 900},
     {131, 114, 870, 640}},
    {"too tall only, its left kept", {192, 114, 870, 640}, {1, 20, 1278, 600}, {192, 20, 870, 600}},
    {"left of and above the area", {-50, -10, 200, 100}, {1, 20, 798, 459}, {1, 20, 200, 100}},
    {"an area not at the origin, as a second monitor's", {192, 114, 870, 640}, {1920, 0, 1280, 1024},
     {1920, 114, 870, 640}},
    {"an area of nothing", {192, 114, 870, 640}, {10, 20, 0, -5}, {10, 20, 1, 1}},
};

TEST(Fitting, AWindowIsShrunkAndMovedOnlyAsFarAsItMustToLieInTheArea)
{
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(fit.what);
        const auto [left, top, width, height] = fit.window;
        const auto [area_left, area_top, area_width, area_height] = fit.area;
        EXPECT_EQ(fit.fitted, Corners(forms::FittedInto({left, top, width, height},
                                                        {area_left, area_top, area_width, area_height})));
    }
}

}  // namespace
