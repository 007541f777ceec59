// The bare reference of the start-up benchmark: an FLTK window of the program's size and place, with one
// button that does nothing, and none of the program's own layer: no forms, no module, no dialogue.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

int main()
{
    Fl_Window window(192, 114, 870, 640, "Form1");
    Fl_Button button(344, 272, 75, 25, "Button1");
    window.end();
    window.show();
    return Fl::run();
}
