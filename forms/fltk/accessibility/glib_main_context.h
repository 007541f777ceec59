// GLib's default main context, driven from FLTK's event loop, for the libraries of the accessibility module.
#pragma once

namespace accessibility {

// From now on, one check before each of FLTK's waits takes one step: it dispatches what GLib has ready, runs
// after_dispatch (where the caller tells of what the dispatch and FLTK's events changed), then prepares the
// context and has FLTK's wait watch GLib's descriptors and its next timeout. The calling thread becomes the
// context's owner.
void DriveGLibFromFltk(void (*after_dispatch)());

// Dispatches what GLib has ready now, without waiting; then FLTK no longer waits for GLib.
void StopDrivingGLib();

}  // namespace accessibility
