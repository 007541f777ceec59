// Key events as GTK hands them to ATK's key event listeners on X11: the keysym with the modifiers applied,
// the modifiers as X gives them, the text typed or else the keysym's name, and the key's hardware code, by
// which a screen reader matches its own commands.
#include "forms/fltk/accessibility/key_events.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>

#include <map>
#include <string>
#include <vector>

namespace accessibility {
namespace {

// A reader answers a key within milliseconds; the bridge itself gives it 9 seconds.
constexpr gint64 kSlowAnswerMicroseconds = 500 * G_GINT64_CONSTANT(1000);
constexpr gint64 kLeftOutMicroseconds = 10 * G_GINT64_CONSTANT(1000000);

struct KeyListener {
    AtkKeySnoopFunc listener;
    gpointer data;
    gint64 left_out_until = 0;  // GLib's monotonic time
};

struct KeyListenerList {
    std::map<guint, KeyListener> by_id;
    guint last_id = 0;
};

KeyListenerList& KeyListeners()
{
    static KeyListenerList listeners;
    return listeners;
}

// The keysym of the text typed, where it is one printable character: X's Latin-1 keysyms are the characters'
// own codes, the others Unicode's with 0x01000000 added.
guint KeysymOfText(const char* text)
{
    const gunichar character = g_utf8_get_char_validated(text, -1);
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2) || !g_unichar_isprint(character) ||
        text[g_unichar_to_utf8(character, nullptr)] != '\0')
        return 0;
    return character < 0x100 ? character : character | 0x01000000;
}

// FLTK's key codes are X's keysyms without the modifiers, the keypad's included.
guint Keysym()
{
    const int key = Fl::event_key();
    const guint from_text = KeysymOfText(Fl::event_text());
    return from_text && !(key >= FL_KP && key <= FL_KP_Last) ? from_text : static_cast<guint>(key);
}

// As GTK: the text where it is visible or typed with Control, else the keysym's name ("Return", "space").
std::string EventString(guint keysym)
{
    const char* const text = Fl::event_text();
    const gunichar first = g_utf8_get_char_validated(text, -1);
    if (*text && first != static_cast<gunichar>(-1) && first != static_cast<gunichar>(-2) &&
        ((Fl::event_state() & FL_CTRL) || g_unichar_isgraph(first)))
        return text;
    const char* const name = XKeysymToString(static_cast<KeySym>(keysym));
    return name ? name : "";
}

// FLTK keeps X's modifier mask in the upper half of its own.
guint XModifiers()
{
    return static_cast<guint>(Fl::event_state()) >> 16;
}

// The X event FLTK dispatches, where it is this key's.
const XKeyEvent* XKey()
{
    return fl_xevent && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease) ? &fl_xevent->xkey : nullptr;
}

// Asks one listener; true where it took the key.
bool Ask(KeyListener& listener, AtkKeyEventStruct& event)
{
    const gint64 start = g_get_monotonic_time();
    if (start < listener.left_out_until)
        return false;
    const bool taken = listener.listener(&event, listener.data) != 0;
    const gint64 end = g_get_monotonic_time();
    if (end - start > kSlowAnswerMicroseconds)
        listener.left_out_until = end + kLeftOutMicroseconds;
    return taken;
}

}  // namespace

guint AddKeyEventListener(AtkKeySnoopFunc listener, gpointer data)
{
    KeyListenerList& listeners = KeyListeners();
    const guint id = ++listeners.last_id;
    listeners.by_id[id] = {listener, data};
    return id;
}

void RemoveKeyEventListener(guint id)
{
    KeyListeners().by_id.erase(id);
}

bool TakenByKeyListeners(int fltk_event)
{
    if (KeyListeners().by_id.empty())
        return false;
    const guint keysym = Keysym();
    std::string text = EventString(keysym);
    const XKeyEvent* const x_key = XKey();
    AtkKeyEventStruct event = {};
    event.type = fltk_event == FL_KEYUP ? ATK_KEY_EVENT_RELEASE : ATK_KEY_EVENT_PRESS;
    event.state = XModifiers();
    event.keyval = keysym;
    event.length = static_cast<gint>(text.size());
    event.string = text.data();
    event.keycode = x_key ? static_cast<guint16>(x_key->keycode) : 0;
    event.timestamp = x_key ? static_cast<guint32>(x_key->time) : 0;
    // A listener may remove itself, or others, while it is asked: the bridge runs GLib's loop as it waits.
    std::vector<guint> ids;
    for (const auto& [id, listener] : KeyListeners().by_id)
        ids.push_back(id);
    bool taken = false;
    for (const guint id : ids) {
        const auto listener = KeyListeners().by_id.find(id);
        if (listener != KeyListeners().by_id.end())
            taken = Ask(listener->second, event) || taken;
    }
    return taken;
}

}  // namespace accessibility
