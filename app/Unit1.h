// The main window: a form with one button, whose creation runs the matrix dialogue.
#pragma once

#include "forms/application.h"

class TForm1 : public TForm {
public:  // published: bound by name from the form description
    TButton* Button1 = nullptr;
    void FormCreate(TObject* Sender);

public:
    explicit TForm1(TComponent* Owner);
    TForm1(TComponent* Owner, int Dummy);
    ~TForm1() override;
};

template <>
const PublishedMembers<TForm1>& Published<TForm1>();

extern TForm1* Form1;
