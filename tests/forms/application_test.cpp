// The application object against the fake back end: creating forms, running the main form, showing
// exceptions; and component ownership, which the forms' lifetime rests on.
#include "tests/cerr_capture.h"
#include "tests/forms/forms_test.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Back is declared and published ahead of Next, while the tab order expected below is Next, then
// Back. A form that handed its buttons on in order of declaration would therefore fail the test.
class TTwoButtons : public TForm {
public:
    using TForm::TForm;
    TButton* Back = nullptr;
    TButton* Next = nullptr;
};

// Its description is not among the program's resources.
class TUndescribedForm : public TForm {
public:
    using TForm::TForm;
};

}  // namespace

// A specialisation of a global template cannot be written inside the unnamed namespace, so that
// namespace closes above and opens again below. It also has to stand before the tests, because it
// must be declared before CreateForm on this class first uses the template.
template <>
const PublishedMembers<TTwoButtons>& Published<TTwoButtons>()
{
    static const PublishedMembers<TTwoButtons> members{
        "TTwoButtons",
        {PublishedField("Back", &TTwoButtons::Back), PublishedField("Next", &TTwoButtons::Next)},
        {},
    };
    return members;
}

template <>
const PublishedMembers<TUndescribedForm>& Published<TUndescribedForm>()
{
    // Both lists stay empty, since there is no description that could name a member. The class
    // name still counts: the error expected below gives the resource as this name in capitals.
    static const PublishedMembers<TUndescribedForm> members{"TUndescribedForm", {}, {}};
    return members;
}

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // The record is one static object shared by the whole test program, so it is emptied before
    // each test. This also puts the pretended screen back to 96 pixels per inch.
    void SetUp() override { Fake() = {}; }

    // GoogleTest builds a new fixture for each test, so each one starts without a main form. The
    // application owns the forms it creates and destroys them with itself, which is why no test
    // deletes one.
    TApplication application_{nullptr};
};

std::array<int, 4> Corners(const native::Bounds& b) { return {b.left, b.top, b.width, b.height}; }

TEST_F(ApplicationTest, CreateFormFiresOnCreateOnceTheDescriptionIsApplied)
{
    TestForm1* form = nullptr;
    application_.CreateForm(form);

    ASSERT_NE(nullptr, form);
    EXPECT_EQ(&application_, form->Owner());
    EXPECT_EQ(form, application_.MainForm());
    ASSERT_EQ(1u, form->creations.size());
    EXPECT_EQ(form, form->creations[0].sender);
    // Checked separately because the next comparison would also hold with two null pointers.
    // Together they show that the handler already found the button in its field.
    EXPECT_NE(nullptr, form->creations[0].button1);
    EXPECT_EQ(form->Button1, form->creations[0].button1);
    EXPECT_EQ("Form1", form->creations[0].caption);
    EXPECT_EQ(std::vector<std::string>{"OnCreate"}, Fake().events);
}

TEST_F(ApplicationTest, TheFirstFormCreatedIsTheMainForm)
{
    TestForm1* first = nullptr;
    TestForm1* second = nullptr;
    application_.CreateForm(first);
    application_.CreateForm(second);

    EXPECT_NE(first, second);
    EXPECT_EQ(first, application_.MainForm());
    // Coming second costs a form only the role of main form; its OnCreate still fires.
    EXPECT_EQ(1u, second->creations.size());
}

TEST_F(ApplicationTest, RunShowsTheMainFormAfterItsCreation)
{
    TestForm1* form = nullptr;
    application_.CreateForm(form);
    application_.Run();

    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ((std::vector<std::string>{"OnCreate", "RunUntilClosed"}), Fake().events);
    ASSERT_EQ(1u, Fake().shown.size());
    const native::FormView& view = Fake().shown[0];
    EXPECT_EQ("Form1", view.caption);
    // The fake scales a form to its own screen before recording it. Form and screen are both at 96
    // pixels per inch here, so the described numbers arrive unchanged.
    EXPECT_EQ((std::array{192, 114, 870, 640}), Corners(view.bounds));
    EXPECT_EQ(clBtnFace, view.colour);
    EXPECT_EQ("MS Sans Serif", view.font.name);
    EXPECT_EQ(-11, view.font.height);
    EXPECT_EQ(1, view.font.charset);
    EXPECT_EQ(clWindowText, view.font.colour);
    EXPECT_EQ(0u, view.font.style);
    EXPECT_EQ("MAINICON", view.icon_resource);
    ASSERT_EQ(1u, view.buttons.size());
    EXPECT_EQ("Button1", view.buttons[0].caption);
    EXPECT_EQ((std::array{344, 272, 75, 25}), Corners(view.buttons[0].bounds));
    EXPECT_TRUE(view.buttons[0].focused);
}

TEST_F(ApplicationTest, ButtonsReachTheBackEndInTabOrderWithTheFocusOnTheFirst)
{
    TTwoButtons* form = nullptr;
    application_.CreateForm(form);
    application_.Run();

    ASSERT_EQ(1u, Fake().shown.size());
    const std::vector<native::ButtonView>& buttons = Fake().shown[0].buttons;
    ASSERT_EQ(2u, buttons.size());
    EXPECT_EQ("Next", buttons[0].caption);
    EXPECT_TRUE(buttons[0].focused);
    EXPECT_EQ("Back", buttons[1].caption);
    EXPECT_FALSE(buttons[1].focused);
}

TEST_F(ApplicationTest, AFormWithoutADescriptionIsAnError)
{
    TUndescribedForm* form = nullptr;
    EXPECT_EQ("the program has no resource named 'TUNDESCRIBEDFORM'", ErrorFrom([&] { application_.CreateForm(form); }));
    // The failed form was the first one asked for, yet it must not be left behind as the main
    // form.
    EXPECT_EQ(nullptr, application_.MainForm());
}

TEST_F(ApplicationTest, ShowExceptionWritesToStandardErrorAndAlerts)
{
    test_support::CerrCapture cerr;
    application_.ShowException(Exception("TFORM1, line 3: 'Width' has no value"));

    EXPECT_EQ("matrix-exercise: TFORM1, line 3: 'Width' has no value\n", cerr.Text());
    EXPECT_EQ(std::vector<std::string>{"AlertIfDisplayOpen: TFORM1, line 3: 'Width' has no value"}, Fake().events);
}

// A component that logs its name when it is destroyed.
class LoggedComponent : public TComponent {
public:
    LoggedComponent(TComponent* owner, const char* name, std::vector<std::string>& log) : TComponent(owner), log_(log)
    {
        Name = name;
    }
    // This body runs before the base class destructor, which destroys the owned components, so an
    // owner's name is logged ahead of the names of what it owns.
    ~LoggedComponent() override { log_.push_back(Name); }

private:
    // Held by reference, so the vector must outlive each component that logs to it. The tests
    // declare it outside the block that holds the owner.
    std::vector<std::string>& log_;
};

TEST(Component, DestroyingTheOwnerDestroysWhatItOwnsNewestFirst)
{
    std::vector<std::string> destroyed;
    {
        LoggedComponent owner(nullptr, "owner", destroyed);
        auto* first = new LoggedComponent(&owner, "first", destroyed);
        // Owned by first and not by owner, so it is destroyed while first is, after second has
        // gone.
        new LoggedComponent(first, "first's own", destroyed);
        new LoggedComponent(&owner, "second", destroyed);
    }
    EXPECT_EQ((std::vector<std::string>{"owner", "second", "first", "first's own"}), destroyed);
}

TEST(Component, DestroyingAComponentTakesItOffItsOwnersList)
{
    std::vector<std::string> destroyed;
    {
        LoggedComponent owner(nullptr, "owner", destroyed);
        auto* first = new LoggedComponent(&owner, "first", destroyed);
        auto* second = new LoggedComponent(&owner, "second", destroyed);
        auto* third = new LoggedComponent(&owner, "third", destroyed);
        EXPECT_EQ(&owner, second->Owner());

        // If the pointer stayed on the owner's list, the owner would delete second again at the
        // end of the block.
        delete second;
        EXPECT_EQ((std::vector<TComponent*>{first, third}), owner.Components());
    }
    EXPECT_EQ((std::vector<std::string>{"second", "owner", "third", "first"}), destroyed);
}

}  // namespace
