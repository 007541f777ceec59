// The forms back end on FLTK 1.3 or 1.4, under X11, or with FLTK 1.4 on Wayland too: a module that implements
// native.h as the table of native_fltk_module.h, loaded by the program when it first needs the window system.
#include "forms/fltk/native_fltk_module.h"

#include "forms/fltk/accessibility_loader.h"
#include "forms/fltk/wayland_compositor.h"
#include "forms/fltk/work_area.h"
#include "forms/icon.h"
#include "forms/scaling.h"
#include "runtime/exception.h"
#include "runtime/system_error.h"
#include "runtime/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xresource.h>
#include <fcntl.h>
#if FL_API_VERSION >= 10400
#include <fontconfig/fontconfig.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace native {
namespace {

using runtime::Translated;

// The name of the buttons' font: FLTK keeps a pointer to the name of a font it was given.
std::string& LabelFontName()
{
    static std::string name;
    return name;
}

// The program's way to report errors, for the handlers that Xlib and FLTK call.
ErrorReporter& ProgramErrorReporter()
{
    static ErrorReporter report_error = nullptr;
    return report_error;
}

// Xlib calls this when the connection to the X server breaks, from its own C frames, where no Exception may
// pass; it would end the process if this returned. Its own message names no program and, for some causes,
// only an errno and request counts, so this says what happened and exits as the program's other errors do.
int ExitOnLostDisplay(Display* display)
{
    ProgramErrorReporter()(Translated("the connection to the X display '{1}' was lost", {DisplayString(display)}));
    std::exit(1);
}

// A protocol error, such as a request about a window the window manager has just destroyed, is not fatal:
// it is reported and the program goes on, where Xlib's default handler would end it.
int ReportProtocolError(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    ProgramErrorReporter()(Translated("X protocol error: {1}", {text}));
    return 0;
}

#if FL_API_VERSION >= 10400
// FLTK 1.4 reads its options from its preference files, the system's and the user's, and writes them back,
// creating the user's folders; the program stores nothing, and FLTK 1.4 can be told to touch no such file. The
// options then keep FLTK's own defaults. The cases of home_untouched_in in tests/e2e/hostile.sh fail if
// anything is written to HOME.
void SetOptionsWithoutPreferenceFiles() { Fl_Preferences::file_access(Fl_Preferences::NONE); }
#else
// FLTK 1.3 reads its options from its preference files the first time one is asked for or even set (giving a
// button the focus asks), and writes both files back, creating the user's folders; it has no public way to
// stop that. Its flag that the options are read is private, and an explicit instantiation may name a private
// member: the friend it defines hands out the flag's address. This rests on what every FLTK 1.3 release has:
// the static members Fl::options_read_ and Fl::options_, read once by Fl::option() unless that flag is set.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3, "the options are set as FLTK 1.3 keeps them");
template <unsigned char* kOptionsRead>
struct OptionsReadFlag {
    friend unsigned char* FltkOptionsReadFlag() { return kOptionsRead; }
};
unsigned char* FltkOptionsReadFlag();
template struct OptionsReadFlag<&Fl::options_read_>;

// Marks the options as read, then gives each the value FLTK's own default would.
void SetOptionsWithoutPreferenceFiles()
{
    *FltkOptionsReadFlag() = 1;
    Fl::option(Fl::OPTION_ARROW_FOCUS, false);
    Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
    Fl::option(Fl::OPTION_DND_TEXT, true);
    Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
    Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}
#endif

// Where no font at all opens, FLTK says so in words of its own, through Fl::error, and ends the process
// there. The program says it in its own and exits as its other errors do; it tries no message box, which
// would need a font too.
void ExitWithoutFont(const char*, ...)
{
    ProgramErrorReporter()(Translated("cannot show the window: no font can be opened (Fontconfig finds none)"));
    std::exit(1);
}

// Fontconfig opens its configuration, its caches and then the font's file, one at a time; with no descriptor
// left it finds no font, and says only that it cannot read its configuration.
void CheckThatADescriptorIsLeft(Display* display)
{
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) {
        const std::string reason = runtime::ErrnoText(errno);
        XCloseDisplay(display);
        throw Exception(
            Translated("cannot show the window: no file descriptor is left to open a font with: {1}", {reason}));
    }
    close(probe);
}

#if FL_API_VERSION >= 10400
// FLTK 1.4 would scale every window by a factor of its own, on X11 taken from the same Xft.dpi that the
// program scales its forms by, and let Ctrl with +, - or 0 change it: the factor stays 1, so that a form is as
// large as with FLTK 1.3 on X11, and on Wayland the compositor's scale alone applies.
void KeepFltkScalingAtOne()
{
    for (int screen = 0; screen < Fl::screen_count(); ++screen)
        Fl::screen_scale(screen, 1.0f);
    Fl::keyboard_screen_scaling(0);
}

// The window system FLTK_BACKEND names, as FLTK 1.4 reads it: empty, "wayland" or "x11"; another is refused,
// where FLTK would end the process.
std::string RequestedBackend()
{
    const char* value = std::getenv("FLTK_BACKEND");
    const std::string backend = value ? value : "";
    if (!backend.empty() && backend != "wayland" && backend != "x11")
        throw Exception(Translated("cannot show the window: FLTK_BACKEND is '{1}', not wayland or x11", {backend}));
    return backend;
}

// FLTK 1.4 takes Wayland where WAYLAND_DISPLAY names a compositor that answers, or where FLTK_BACKEND asks for
// it; X11 otherwise, as with FLTK 1.3. A compositor that is named but gone falls back to X11, unless Wayland
// alone was asked for; why_not_wayland then says why, for the message when X11 fails too.
bool UseWayland(std::string& why_not_wayland)
{
    const std::string backend = RequestedBackend();
    const char* named = std::getenv("WAYLAND_DISPLAY");
    if (backend == "x11" || (backend.empty() && !(named && *named)))
        return false;
    why_not_wayland = wayland_compositor::WhyItDoesNotAnswer();
    if (why_not_wayland.empty())
        return true;
    if (backend == "wayland")
        throw Exception(Translated("cannot show the window: {1}", {why_not_wayland}));
    return false;
}

// FLTK's Wayland driver ends the process through Fl::fatal when its connection to the compositor fails, as when
// the compositor has gone, with words of its own and no line end; the program says which compositor and exits
// as its other errors do.
void ExitOnWaylandFailure(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::string reason = text;
    while (!reason.empty() && reason.back() == '\n')
        reason.pop_back();
    ProgramErrorReporter()(Translated("the connection to the Wayland compositor '{1}' failed (FLTK: {2})",
                                      {wayland_compositor::Name(), reason}));
    std::exit(1);
}

void StartWayland()
{
    setenv("FLTK_BACKEND", "wayland", 1);  // read when FLTK first needs its screen, which is below
    Fl::fatal = ExitOnWaylandFailure;
    fl_open_display();
    KeepFltkScalingAtOne();
}

// Everything else here speaks X11, on the display the program opened.
void HandDisplayToFltk(Display* display)
{
    setenv("FLTK_BACKEND", "x11", 1);
    fl_x11_use_display(display);
    fl_open_display();
    KeepFltkScalingAtOne();
}

bool WindowSystemOpen() { return fl_display || fl_wl_display(); }
#else
// FLTK 1.3 speaks X11 alone; on a Wayland desktop, through its X server.
bool UseWayland(std::string&) { return false; }
void StartWayland() {}
void HandDisplayToFltk(Display* display) { fl_open_display(display); }
bool WindowSystemOpen() { return fl_display; }
#endif

// Opens the Wayland display, or the X display with error handlers of the program's own, unless one is open.
void StartWindowSystem()
{
    if (WindowSystemOpen())
        return;
    SetOptionsWithoutPreferenceFiles();
    std::string why_not_wayland;
    if (UseWayland(why_not_wayland)) {
        StartWayland();
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const std::string name = XDisplayName(nullptr);
        const std::string why_not_x11 = name.empty() ? Translated("no X display is set (DISPLAY is empty)")
                                                     : Translated("cannot open the X display '{1}'", {name});
        if (why_not_wayland.empty())
            throw Exception(Translated("cannot show the window: {1}", {why_not_x11}));
        throw Exception(Translated("cannot show the window: {1}, and {2}", {why_not_wayland, why_not_x11}));
    }
    CheckThatADescriptorIsLeft(display);
    HandDisplayToFltk(display);
    // After FLTK's, which FLTK 1.4 sets as it takes the display.
    XSetIOErrorHandler(ExitOnLostDisplay);
    XSetErrorHandler(ReportProtocolError);
}

// A density written as a decimal number, rounded to whole pixels per inch; the standard density when the text
// is not a number from the fewest to the most that forms take.
int PixelsPerInchOf(std::string_view text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() ||
        !(number >= forms::kFewestPixelsPerInch && number <= forms::kMostPixelsPerInch))  // so that NaN fails too
        return forms::kStandardPixelsPerInch;
    return static_cast<int>(std::lround(number));
}

// The density the desktop asks for: the Xft.dpi resource of the root window, which GNOME, KDE and Xfce set
// for their scale factor and GTK and Qt read. A desktop without it is normal: its screen is a standard one.
int ScreenPixelsPerInch()
{
    if (!fl_display)  // Wayland: the compositor scales windows itself, by the scale of the monitor they are on
        return forms::kStandardPixelsPerInch;
    const char* resources = XResourceManagerString(fl_display);
    if (!resources)
        return forms::kStandardPixelsPerInch;
    XrmInitialize();
    const XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value = {};
    const bool found = XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr;
    const int pixels_per_inch = found ? PixelsPerInchOf(value.addr) : forms::kStandardPixelsPerInch;
    XrmDestroyDatabase(database);
    return pixels_per_inch;
}

// The form at the screen's density, its window kept whole on the work area of the monitor it opens on.
FormView FittedToScreen(const FormView& design)
{
    FormView form = forms::ScaledTo(design, ScreenPixelsPerInch());
    form.bounds = FittedToWorkArea(form.bounds, form.pixels_per_inch);
    return form;
}

// X11 has no system colours; these are the usual light-theme values of the ones the forms use.
Fl_Color ColourOf(TColor colour)
{
    switch (colour) {
    case clBtnFace:
        return fl_rgb_color(240, 240, 240);
    case clWindowText:
        return FL_BLACK;
    }
    if (colour & kSystemColour)
        throw Exception(Translated("no X11 colour for system colour {1}", {std::to_string(colour & ~kSystemColour)}));
    return fl_rgb_color(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

// A free font slot named by family; fontconfig substitutes a family the system lacks.
Fl_Font FontOf(const FontView& font)
{
    if (font.style & (fsUnderline | fsStrikeOut))
        throw Exception(Translated("FLTK fonts cannot be underlined or struck out ('{1}')", {font.name}));
    // FLTK reads the first character of a font's name as its style: ' ' plain, B bold, I italic, P both.
    const bool bold = font.style & fsBold;
    const bool italic = font.style & fsItalic;
    LabelFontName() = (bold && italic ? "P" : bold ? "B" : italic ? "I" : " ") + font.name;
    Fl::set_font(FL_FREE_FONT, LabelFontName().c_str());
    return FL_FREE_FONT;
}

// FLTK sizes fonts by their character height; a positive height includes the leading, about a fifth.
Fl_Fontsize FontSizeOf(const FontView& font) { return font.height < 0 ? -font.height : font.height * 4 / 5; }

// Opens the font the buttons' labels are drawn with, on FLTK's display, where FLTK keeps it for drawing them.
// This is called once the window's map request is out, so the window manager maps the window while Fontconfig
// reads its configuration and caches and FreeType opens the font's file.
void OpenLabelFont(Fl_Font face, Fl_Fontsize size)
{
#if FL_API_VERSION >= 10400
    // FLTK 1.4 draws text through Pango, which draws boxes where no font opens and never calls Fl::error. So
    // the module asks Fontconfig, whose configuration and caches Pango then takes as they are read here.
    const FcFontSet* const fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    if (!fonts || fonts->nfont == 0)
        ExitWithoutFont(nullptr);
#endif
    const auto fltk_error = Fl::error;
    Fl::error = ExitWithoutFont;
    fl_font(face, size);
    Fl::error = fltk_error;
}

// Only a close request (the title bar's close box, Alt+F4) closes the form; FLTK would close it on Escape too.
void CloseOnRequestOnly(Fl_Widget* window, void*)
{
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    window->hide();
}

// The form can be resized, as a window can on Windows, with its controls where they are: FLTK moves and
// stretches only what lies right of or below its resizable widget, here an empty box at the bottom-right corner.
void AllowResizing(Fl_Window& window)
{
    auto* corner = new Fl_Box(window.w() - 1, window.h() - 1, 1, 1);
    window.resizable(corner);
    window.size_range(1, 1);  // no minimum of its own; the window manager keeps it usable
}

Fl_Button* AddButton(const ButtonView& view, const FontView& font, Fl_Font face)
{
    const Bounds& b = view.bounds;
    auto* button = new Fl_Button(b.left, b.top, b.width, b.height);
    button->copy_label(view.caption.c_str());
    button->labelfont(face);
    button->labelsize(FontSizeOf(font));
    button->labelcolor(ColourOf(font.colour));
    button->color(ColourOf(clBtnFace));
    return button;
}

// The form's window, with its title, colour, class and icon, not yet shown; its buttons go in next.
std::unique_ptr<Fl_Window> CreateHiddenWindow(const FormView& form, const Fl_RGB_Image& icon)
{
    const Bounds& b = form.bounds;
    auto window = std::make_unique<Fl_Window>(b.left, b.top, b.width, b.height);
    window->copy_label(form.caption.c_str());
    window->color(ColourOf(form.colour));
    // The program's own name, whatever name it was started by: the desktop matches windows to programs by it.
    window->xclass(MATRIX_PROGRAM_NAME);
    window->icon(&icon);
    window->callback(CloseOnRequestOnly);
    return window;
}

// Adds the buttons to the window being built, their labels in the face given for the font; returns the one to
// focus, or null.
Fl_Widget* AddButtons(const std::vector<ButtonView>& buttons, const FontView& font, Fl_Font face)
{
    Fl_Widget* focused = nullptr;
    for (const ButtonView& view : buttons) {
        Fl_Button* button = AddButton(view, font, face);
        if (view.focused)
            focused = button;
    }
    return focused;
}

void ShowWithFocus(Fl_Window& window, Fl_Widget* focused)
{
    window.show();
    // The map request goes out now, not with the next event wait, so the window manager maps the window while
    // the focus is set up. FLTK's Wayland driver has committed the window's surface already.
    if (fl_display)
        XFlush(fl_display);
    if (focused)
        focused->take_focus();
}

void DispatchUntilClosed(Fl_Window& window)
{
    while (window.shown())
        Fl::wait();
}

}  // namespace

void RunUntilClosed(const FormView& design, std::string_view icon_bytes, ErrorReporter report_error)
{
    ProgramErrorReporter() = report_error;
    StartWindowSystem();
    const FormView form = FittedToScreen(design);
    const forms::IconImage icon = forms::DecodeIcon(form.icon_resource, icon_bytes);
    const Fl_RGB_Image icon_image(icon.rgba.data(), icon.width, icon.height, 4);
    const auto window = CreateHiddenWindow(form, icon_image);
    const Fl_Font face = FontOf(form.font);
    Fl_Widget* const focused = AddButtons(form.buttons, form.font, face);
    AllowResizing(*window);
    window->end();
    ShowWithFocus(*window, focused);
    OpenLabelFont(face, FontSizeOf(form.font));
    const accessibility::ScreenReaderExposure exposure(*window, report_error);
    DispatchUntilClosed(*window);
}

void AlertIfDisplayOpen(const std::string& message)
{
    if (!WindowSystemOpen())
        return;
    // The button of FLTK's alert, in the user's language; FLTK keeps the pointer.
    static const std::string close = Translated("Close");
    fl_close = close.c_str();
    fl_alert("%s", message.c_str());
}

}  // namespace native

const native::ModuleFunctions native::kModuleFunctions = {
    native::RunUntilClosed,
    native::AlertIfDisplayOpen,
};
