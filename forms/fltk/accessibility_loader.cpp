// Loads the accessibility module when the desktop announces a bus it could reach. Screen readers on Linux
// listen on an accessibility bus of its own, which the desktop announces in the environment or on the X
// display, or which the session bus tells of.
#include "forms/fltk/accessibility_loader.h"

#include "forms/fltk/module_file.h"
#include "runtime/translation.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <dlfcn.h>
#include <X11/Xatom.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace accessibility {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// at-spi-bus-launcher puts the bus's address on the X display's root window. Wayland has none: there the
// environment or the session bus tells of the bus.
std::string BusAddressOnDisplay()
{
    if (!fl_display)
        return "";
    const Atom name = XInternAtom(fl_display, "AT_SPI_BUS", True);  // no atom: no window has the property
    if (name == None)
        return "";
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), name, 0, 1024, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &value);
    std::string address = value && format == 8 ? std::string(reinterpret_cast<const char*>(value), count) : "";
    if (value)
        XFree(value);
    return address;
}

// A path as a D-Bus address's value: bytes other than ASCII's letters and digits and these few are written %XX,
// whatever the locale's character set makes of them.
std::string EscapedForDBus(const std::string& path)
{
    auto kept = [](unsigned char byte) {
        return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
               std::string_view("-_/.\\*").find(static_cast<char>(byte)) != std::string_view::npos;
    };
    std::string escaped;
    for (const unsigned char byte : path) {
        if (kept(byte)) {
            escaped += static_cast<char>(byte);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02x", byte);
            escaped += code;
        }
    }
    return escaped;
}

// A session bus is in the environment, or at the user's bus socket where systemd runs one.
std::string SessionBusAddress()
{
    std::string address = Variable("DBUS_SESSION_BUS_ADDRESS");
    const std::string runtime_folder = Variable("XDG_RUNTIME_DIR");
    struct stat status = {};
    if (address.empty() && !runtime_folder.empty() && stat((runtime_folder + "/bus").c_str(), &status) == 0 &&
        S_ISSOCK(status.st_mode))
        address = "unix:path=" + EscapedForDBus(runtime_folder + "/bus");
    return address;
}

BusAddresses AnnouncedBuses()
{
    BusAddresses buses{Variable("AT_SPI_BUS_ADDRESS"), SessionBusAddress()};
    if (buses.accessibility.empty())
        buses.accessibility = BusAddressOnDisplay();
    return buses;
}

// The accessibility module lies beside this one, never looked up in a search path. Its file is checked as the
// program checks this module's, so that one cut short, or of another build or machine, is refused before
// dlopen, and the window runs without it.
const ModuleFunctions* LoadModule(ErrorReporter report_error)
{
    Dl_info self = {};
    if (!dladdr(reinterpret_cast<const void*>(&AnnouncedBuses), &self) || !self.dli_fname) {
        report_error(runtime::Translated(
            "screen readers cannot be told of the window: the FLTK module cannot find its own file"));
        return nullptr;
    }
    const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / ACCESSIBILITY_MODULE;
    std::string refusal;
    const void* functions = module_file::LoadTable(path, ACCESSIBILITY_MODULE_TABLE, refusal);
    if (!functions)
        report_error(runtime::Translated("screen readers cannot be told of the window: {1}", {refusal}));
    return static_cast<const ModuleFunctions*>(functions);
}

}  // namespace

ScreenReaderExposure::ScreenReaderExposure(Fl_Window& window, ErrorReporter report_error)
{
    const BusAddresses buses = AnnouncedBuses();
    if (buses.accessibility.empty() && buses.session.empty())
        return;
    module_ = LoadModule(report_error);
    if (module_)
        module_->expose(window, buses, report_error);
}

ScreenReaderExposure::~ScreenReaderExposure()
{
    if (module_)
        module_->report_closed();
}

}  // namespace accessibility
