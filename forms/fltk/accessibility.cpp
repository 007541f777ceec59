// Loads the accessibility module when the desktop announces a bus it could reach. Screen readers on Linux
// listen on an accessibility bus of its own, which the desktop announces in the environment or on the X
// display, or which the session bus tells of.
#include "forms/fltk/accessibility.h"

#include "forms/fltk/module_file.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace accessibility {
namespace {

const ModuleFunctions* loaded_module = nullptr;

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// at-spi-bus-launcher puts the bus's address on the X display's root window.
bool DisplayAnnouncesBus()
{
    const Atom name = XInternAtom(fl_display, "AT_SPI_BUS", True);  // no atom: no window has the property
    if (name == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), name, 0, 0, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &value);
    if (value)
        XFree(value);
    return type != None;
}

// A session bus is in the environment, or at the user's bus socket where systemd runs one.
bool SessionBusAnnounced()
{
    if (IsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* runtime_folder = std::getenv("XDG_RUNTIME_DIR");
    struct stat status = {};
    return runtime_folder && *runtime_folder &&
           stat((std::string(runtime_folder) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The accessibility module lies beside this one, never looked up in a search path. Its file is checked as the
// program checks this module's, so that one cut short, or of another build or machine, is refused before
// dlopen, and the window runs without it.
const ModuleFunctions* LoadModule(ErrorReporter report_error)
{
    Dl_info self = {};
    if (!dladdr(reinterpret_cast<const void*>(&ExposeToScreenReaders), &self) || !self.dli_fname) {
        report_error("screen readers cannot be told of the window: the FLTK module cannot find its own file");
        return nullptr;
    }
    const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / ACCESSIBILITY_MODULE;
    std::string refusal;
    const void* functions = module_file::LoadTable(path, ACCESSIBILITY_MODULE_TABLE, refusal);
    if (!functions)
        report_error("screen readers cannot be told of the window: " + refusal);
    return static_cast<const ModuleFunctions*>(functions);
}

}  // namespace

void ExposeToScreenReaders(Fl_Window& window, ErrorReporter report_error)
{
    const bool bus_address_known = IsSet("AT_SPI_BUS_ADDRESS") || DisplayAnnouncesBus();
    if (!bus_address_known && !SessionBusAnnounced())
        return;
    loaded_module = LoadModule(report_error);
    if (loaded_module)
        loaded_module->expose(window, bus_address_known, report_error);
}

void ReportClosedToScreenReaders()
{
    if (loaded_module)
        loaded_module->report_closed();
}

}  // namespace accessibility
