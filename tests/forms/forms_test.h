// What the forms tests share: ErrorFrom, and a stand-in for the program's TForm1.
#pragma once

#include "tests/forms/fake_native.h"

#include "forms/application.h"

#include <functional>
#include <string>
#include <vector>

// ErrorFrom(f) runs f and returns the message of the Exception it threw, or "".
inline std::string ErrorFrom(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& exception) {
        return exception.Message();
    }
    return "";
}

// The program's TForm1 as its description sees it: the same published members under the same class
// name, so it reads the real TFORM1. Its FormCreate records what it found instead of running the dialogue.
class TestForm1 : public TForm {
public:
    using TForm::TForm;

    TButton* Button1 = nullptr;
    void FormCreate(TObject* Sender)
    {
        Fake().events.push_back("OnCreate");
        creations.push_back({Sender, Button1, Caption});
    }

    struct Creation {
        TObject* sender;
        TButton* button1;
        std::string caption;
    };
    std::vector<Creation> creations;
};

template <>
inline const PublishedMembers<TestForm1>& Published<TestForm1>()
{
    static const PublishedMembers<TestForm1> members{
        "TForm1",
        {PublishedField("Button1", &TestForm1::Button1)},
        {{"FormCreate", &TestForm1::FormCreate}},
    };
    return members;
}
