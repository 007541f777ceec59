// GLib's default main context, driven from FLTK's event loop, for the libraries of the accessibility module.
#pragma once

namespace accessibility {

// From now on, before FLTK waits for events it dispatches what GLib has ready and waits for GLib's descriptors
// and its next timeout too. The calling thread becomes the context's owner.
void DriveGLibFromFltk();

// Dispatches what GLib has ready now, without waiting; then FLTK no longer waits for GLib.
void StopDrivingGLib();

}  // namespace accessibility
