// The application object: creates the forms, runs the main form until it is closed, shows exceptions.
#pragma once

#include "forms/controls.h"
#include "forms/published.h"
#include "runtime/exception.h"

class TApplication : public TComponent {
public:
    using TComponent::TComponent;

    // Nothing to prepare: the display is opened only when Run shows the main form (see TForm on why it is kept).
    void Initialize() {}

    // Creates the form, stores it in `reference`, builds it from the description named after its class,
    // then fires its OnCreate. The first form created becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto* form = new Form(this);
        reference = form;
        BuildAndCreate(*form, BindingsOf(*form));
    }

    // Shows the main form and dispatches its events until the user closes it.
    void Run();

    // Writes the message to standard error and, where a display is open, shows it in a message box.
    void ShowException(const Exception& exception);

    TForm* MainForm() const { return main_form_; }

private:
    void BuildAndCreate(TForm& form, const FormBindings& bindings);

    TForm* main_form_ = nullptr;
};

extern TApplication* Application;
