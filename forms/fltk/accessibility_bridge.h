// The AT-SPI bridge, which serves the accessibility module's ATK objects on the accessibility bus.
#pragma once

#include "forms/fltk/accessibility_module.h"

namespace accessibility {

// From now on, GLib's and the bridge's warnings and errors go out through report_error.
void ReportGLibMessagesWith(ErrorReporter report_error);

// Asks for the session bus, through GLib's main context, and once it has answered starts the bridge on the
// accessibility bus (whose address it first asks the session bus for unless `bus_address_known`); a session
// without one is left as it is. ATK's root object must be there.
void StartBridgeOnceBusFound(bool bus_address_known);

// Sends what the bridge has queued for the bus, as before the program ends.
void FlushBridge();

}  // namespace accessibility
