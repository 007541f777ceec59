/*
 * Builds a form from its stored description and hands the main form to the native layer.
 * CreateForm sets the caller's pointer before it calls BuildAndCreate, so an OnCreate handler can
 * already use that pointer. Run makes its view of the main form once, from the properties as
 * OnCreate left them.
 */
#include "forms/application.h"

#include "forms/form_reader.h"
#include "forms/native.h"
#include "forms/resources.h"
#include "runtime/diagnostics.h"

#include <algorithm>
#include <string>

namespace {

TApplication application_object(nullptr);

// A form's description is stored under its class name in capitals.
std::string ResourceNameOf(std::string_view class_name)
{
    // For example, "TForm1" gives "TFORM1"; digits and bytes outside a to z pass unchanged.
    std::string name(class_name);
    // ASCII's capitals, whatever the locale's character set makes of other bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

// The buttons in tab order, which is the order keyboard focus moves in; the first has the focus.
std::vector<native::ButtonView> ButtonsOf(const TForm& form)
{
    std::vector<const TButton*> buttons;
    for (const TComponent* component : form.Components())
        if (auto* button = dynamic_cast<const TButton*>(component))
            buttons.push_back(button);
    // Stable, so buttons with equal TabOrder keep their creation order: A, B, C with 1, 0, 0
    // become B, C, A.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TButton* a, const TButton* b) { return a->TabOrder < b->TabOrder; });
    std::vector<native::ButtonView> views;
    views.reserve(buttons.size());
    // The last field is true only while the list is still empty, which gives the focus to the
    // first button alone.
    for (const TButton* button : buttons)
        views.push_back({button->Caption, {button->Left, button->Top, button->Width, button->Height}, views.empty()});
    return views;
}

native::FormView ViewOf(const TForm& form)
{
    const TFont& font = form.Font;
    return {
        form.Caption,
        {form.Left, form.Top, form.Width, form.Height},
        form.Color,
        {font.Name, font.Height, font.Charset, font.Color, font.Style},
        form.PixelsPerInch,
        "MAINICON",
        ButtonsOf(form),
    };
}

}  // namespace

TApplication* Application = &application_object;

void TApplication::BuildAndCreate(TForm& form, const FormBindings& bindings)
{
    const std::string resource = ResourceNameOf(bindings.class_name);
    ReadFormDescription(resource, forms::ResourceBytes(resource), form, bindings);
    // Set only after the description was read without an exception, and before OnCreate, so the
    // handler can already find its form through MainForm.
    if (!main_form_)
        main_form_ = &form;
    // An exception from the handler leaves through CreateForm, so RunProgram reports it and never
    // reaches Run.
    if (form.OnCreate)
        form.OnCreate(&form);
}

void TApplication::Run()
{
    if (main_form_)
        native::RunUntilClosed(ViewOf(*main_form_));
}

void TApplication::ShowException(const Exception& exception)
{
    // Standard error comes first because a failure before Run, such as one in OnCreate, finds no
    // display open.
    runtime::ReportError(exception.Message());
    native::AlertIfDisplayOpen(exception.Message());
}
