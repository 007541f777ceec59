// The keys pressed in the window, for ATK's key event listeners, through which the AT-SPI bridge hands them
// to screen readers: a reader echoes them and takes its own commands from them.
#pragma once

#include <atk/atk.h>

namespace accessibility {

// AtkUtil's functions for the listeners.
guint AddKeyEventListener(AtkKeySnoopFunc listener, gpointer data);
void RemoveKeyEventListener(guint id);

// Hands the key event that FLTK dispatches now (FL_KEYDOWN or FL_KEYUP) to the listeners; true where one of
// them took it for itself, so that the window must not handle it too. A listener that was slow to answer is
// left out for a while, so that a reader that stopped answering costs the window one wait, not one a key.
bool TakenByKeyListeners(int fltk_event);

}  // namespace accessibility
