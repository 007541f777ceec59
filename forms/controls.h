// The controls the form description builds: a form and its push buttons.
#pragma once

#include "forms/component.h"

#include <cstdint>
#include <functional>
#include <string>

// 0x00BBGGRR, or kSystemColour with the index of a system colour, resolved by the window system.
using TColor = std::uint32_t;
constexpr TColor kSystemColour = 0xFF000000;
constexpr TColor clWindowText = kSystemColour | 8;
constexpr TColor clBtnFace = kSystemColour | 15;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
    int Charset = 1;  // the window system's default character set
    TColor Color = clWindowText;
    int Height = -11;  // negative: the height of the characters in pixels, without leading
    std::string Name = "MS Sans Serif";
    unsigned Style = 0;  // TFontStyle flags
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TControl : public TComponent {
public:
    using TComponent::TComponent;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption;
};

class TButton : public TControl {
public:
    using TControl::TControl;

    int TabOrder = 0;
};

class TForm : public TControl {
public:
    explicit TForm(TComponent* owner) : TControl(owner) {}
    // Members that change nothing in this layer, kept only because form units and descriptions written for
    // a component layer of this kind use them: this constructor, whose int is unused (CreateForm always reads
    // the description, so it and the one above agree), TApplication::Initialize, TextHeight, and
    // OldCreateOrder, which the reader takes only as false.
    TForm(TComponent* owner, int) : TControl(owner) {}

    TColor Color = clBtnFace;
    TFont Font;
    int PixelsPerInch = 96;
    int TextHeight = 13;
    bool OldCreateOrder = false;
    TNotifyEvent OnCreate;
};
