// The AT-SPI bridge, which serves the accessibility module's ATK objects on the accessibility bus.
#pragma once

#include "forms/fltk/accessibility/accessibility_module.h"

namespace accessibility {

// From now on, GLib's and the bridge's warnings and errors, and the bridge's own, go out through report_error.
void ReportGLibMessagesWith(ErrorReporter report_error);

// Starts the bridge once the accessibility bus has answered, at buses.accessibility or, where that is
// empty, where the session bus says it is. Nothing here waits: both buses are asked through GLib's main
// context, which FLTK's loop drives, and a bus that has not answered within a few seconds is given up, the
// accessibility bus with a message. A session without an accessibility bus is left as it is. ATK's root
// object must be there.
void StartBridgeOnceBusAnswers(const BusAddresses& buses);

// Abandons a bus that has not answered yet; the bridge does not start after this.
void StopAskingBuses();

// Sends what the bridge has queued, as before the program ends, waiting at most a second for a bus that
// takes no more.
void FlushBridge();

}  // namespace accessibility
