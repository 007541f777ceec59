// A window for the screen reader tests, exposed by the accessibility module as the FLTK module exposes Form1:
// "Fixture" with the buttons Count, Off (deactivated) and Hidden (hidden), each of which writes "clicked" and
// its name on standard output, and Throw (whose callback throws, as an error in a form's handler does). Exposing it a
// second time is refused. Once Throw's exception has ended the window, FLTK's loop runs on for a second, as
// the program's error alert runs it. The buses are those in the environment.
// Usage: screen_reader_fixture ACCESSIBILITY_MODULE
#include "forms/fltk/accessibility/accessibility_module.h"
#include "forms/fltk/module_file.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void ReportError(std::string_view message)
{
    std::cerr << "screen_reader_fixture: " << message << '\n';
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The module's exposure, ended however the loop ends, as ScreenReaderExposure ends it.
struct Exposure {
    const accessibility::ModuleFunctions& module;
    ~Exposure() { module.report_closed(); }
};

std::unique_ptr<Fl_Window> NewWindow()
{
    auto window = std::make_unique<Fl_Window>(400, 60, "Fixture");
    auto* count = new Fl_Button(10, 10, 80, 30, "Count");
    const auto say_clicked = [](Fl_Widget* button, void*) { std::cout << "clicked " << button->label() << std::endl; };
    count->callback(say_clicked);
    auto* off = new Fl_Button(100, 10, 80, 30, "Off");
    off->callback(say_clicked);
    off->deactivate();
    auto* hidden = new Fl_Button(190, 10, 80, 30, "Hidden");
    hidden->callback(say_clicked);
    hidden->hide();
    (new Fl_Button(280, 10, 80, 30, "Throw"))->callback([](Fl_Widget*, void*) {
        throw std::runtime_error("thrown by Throw");
    });
    window->end();
    window->show();
    count->take_focus();
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        ReportError("usage: screen_reader_fixture ACCESSIBILITY_MODULE");
        return 2;
    }
    std::string refusal;
    const auto* module = static_cast<const accessibility::ModuleFunctions*>(
        module_file::LoadTable(argv[1], ACCESSIBILITY_MODULE_TABLE, refusal));
    if (!module) {
        ReportError(refusal);
        return 1;
    }
    fl_open_display();
    const accessibility::BusAddresses buses{Variable("AT_SPI_BUS_ADDRESS"), Variable("DBUS_SESSION_BUS_ADDRESS")};
    try {
        const std::unique_ptr<Fl_Window> window = NewWindow();
        const Exposure exposure{*module};
        module->expose(*window, buses, ReportError);
        module->expose(*window, buses, ReportError);
        while (window->shown())
            Fl::wait();
    } catch (const std::exception& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
    bool second_passed = false;
    Fl::add_timeout(1.0, [](void* passed) { *static_cast<bool*>(passed) = true; }, &second_passed);
    // Without a time, Fl::wait returns at once where no window is shown.
    while (!second_passed)
        Fl::wait(1.0);
    return 0;
}
