// Reads a form description, a text of nested objects and their settings, into a form:
//
//   # The main window.
//   Form1: TForm1 {
//       Caption = "Form1"
//       Button1: TButton {
//           Left = 344
//       }
//   }
//
// A value is an integer, a "string", a name (clBtnFace, false, FormCreate) or a set of names in [ ].
#pragma once

#include "forms/controls.h"

#include <functional>
#include <string_view>

// What a form's class lets its description refer to.
struct FormBindings {
    std::string_view class_name;
    // Stores the component in the published field of that name; false when the class has no such field of its type.
    std::function<bool(std::string_view field, TComponent& component)> assign_field;
    // The published handler of that name bound to the form, or an empty one when there is none.
    std::function<TNotifyEvent(std::string_view handler)> find_handler;
};

// Creates the components the description names, owned by `form`, and applies every setting.
// Malformed text or anything unknown throws an Exception naming `source` and the line.
void ReadFormDescription(std::string_view source, std::string_view text, TForm& form, const FormBindings& bindings);
