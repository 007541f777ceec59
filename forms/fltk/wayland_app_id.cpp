// The id a Wayland desktop knows the window's application by, which it matches with the desktop entry's id to
// show the program's name and icon. FLTK 1.4.3 gives libdecor the name of the program's file instead (later
// releases the window's xclass): libfltk calls libdecor_frame_set_app_id through the dynamic linker, which
// looks in this module before libdecor, since libfltk was loaded as one of this module's dependencies. This
// passes the desktop entry's id on to libdecor's own function.
#include <dlfcn.h>
#include <libdecor.h>

extern "C" __attribute__((visibility("default"))) void libdecor_frame_set_app_id(libdecor_frame* frame, const char*)
{
    using SetAppId = void (*)(libdecor_frame*, const char*);
    static const auto libdecor_own = reinterpret_cast<SetAppId>(dlsym(RTLD_NEXT, "libdecor_frame_set_app_id"));
    if (libdecor_own)
        libdecor_own(frame, MATRIX_APP_ID);
}
