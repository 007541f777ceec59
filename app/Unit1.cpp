/*
 * Ties the main form's button and creation handler to the names its description uses, so that
 * creating the form runs the whole dialogue before any window shows.
 */
#include "app/Unit1.h"

#include "exercise/dialogue.h"

TForm1* Form1 = nullptr;

template <>
const PublishedMembers<TForm1>& Published<TForm1>()
{
    static const PublishedMembers<TForm1> members{
        "TForm1",
        {PublishedField("Button1", &TForm1::Button1)},
        {{"FormCreate", &TForm1::FormCreate}},
    };
    return members;
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

TForm1::TForm1(TComponent* Owner, int Dummy) : TForm(Owner, Dummy) {}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*)
{
    exercise::RunDialogueOnConsole();
}
