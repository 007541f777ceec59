// The window for screen readers: an ATK object for the application, one for the form (a frame) and one for
// each of its buttons (push buttons), and an AtkUtil of the program's own, which the AT-SPI bridge serves on
// the accessibility bus. The objects read FLTK's widgets when they are asked, and forget them when the window
// closes; each step of FLTK's loop reports the window's activation and the keyboard focus as they change.
#include "forms/fltk/accessibility/accessibility_module.h"
#include "forms/fltk/accessibility/bridge.h"
#include "forms/fltk/accessibility/glib_main_context.h"
#include "forms/fltk/accessibility/key_events.h"
#include "runtime/translation.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <atk/atk.h>

#include <map>
#include <string>
#include <vector>

namespace accessibility {
namespace {

// The instance of every object but the application's: an ATK object for an FLTK widget, or for none once the
// window has closed.
struct MatrixExerciseWidget {
    AtkObject parent_instance;
    Fl_Widget* widget;
    gint index_in_parent;
};
struct MatrixExerciseWidgetClass {
    AtkObjectClass parent_class;
};
using MatrixExerciseFrame = MatrixExerciseWidget;
using MatrixExerciseFrameClass = MatrixExerciseWidgetClass;
using MatrixExerciseButton = MatrixExerciseWidget;
using MatrixExerciseButtonClass = MatrixExerciseWidgetClass;
struct MatrixExerciseApplication {
    AtkObject parent_instance;
};
struct MatrixExerciseApplicationClass {
    AtkObjectClass parent_class;
};

// A hook the bridge put on a signal, by the id it was handed.
struct Listener {
    guint signal;
    gulong hook;
};

struct ExposedWindow {
    Fl_Window* window = nullptr;
    bool open = false;
    AtkObject* application = nullptr;
    AtkObject* frame = nullptr;
    std::vector<AtkObject*> buttons;  // the form's, in its order
    // The X input focus is in the window, as FLTK's focus events to it say.
    bool window_has_focus = false;
    // What screen readers were last told; the states they ask for agree with it.
    bool reported_active = false;
    AtkObject* reported_focus = nullptr;
    Fl_Event_Dispatch previous_dispatch = nullptr;
    std::map<guint, Listener> listeners;
    guint last_listener_id = 0;
    // The bridge has listened to no signal yet, or has dropped some since it last added one.
    bool listeners_dropped = true;
    guint announcement = 0;  // the idle source that announces again, while one is due
    std::string toolkit_version;
};

// Never destroyed: the objects it holds stay, for readers that may still hold them, until the process ends,
// and an exit-time destructor of its vector would drop the only reference to the buttons' objects.
ExposedWindow& Exposed()
{
    static ExposedWindow& exposed = *new ExposedWindow;
    return exposed;
}

// The object's widget; null once the window has closed.
Fl_Widget* WidgetOf(gpointer object)
{
    return static_cast<MatrixExerciseWidget*>(object)->widget;
}

// AtkComponent, for the frame and the buttons: their place on the screen, in the window or in their parent
// (the application's, for the frame, is the screen); nothing once the window has closed.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates)
{
    *x = *y = *width = *height = 0;
    const Fl_Widget* const widget = WidgetOf(component);
    if (!widget)
        return;
    const bool is_window = widget == Exposed().window;
    int left = is_window ? 0 : widget->x();
    int top = is_window ? 0 : widget->y();
    if (coordinates == ATK_XY_SCREEN || (coordinates == ATK_XY_PARENT && is_window)) {
        left += Exposed().window->x_root();
        top += Exposed().window->y_root();
    }
    *x = left;
    *y = top;
    *width = widget->w();
    *height = widget->h();
}

gboolean GrabFocus(AtkComponent* component)
{
    Fl_Widget* const widget = WidgetOf(component);
    return widget && widget->take_focus() != 0;
}

void InitComponent(AtkComponentIface* component)
{
    component->get_extents = GetExtents;
    component->grab_focus = GrabFocus;
}

// AtkAction, for the buttons: "click" does what a click does, on a button that could be clicked.
gint CountActions(AtkAction*)
{
    return 1;
}

const gchar* ActionName(AtkAction*, gint index)
{
    return index == 0 ? "click" : nullptr;
}

// The action's name as a screen reader says it, in the user's language.
const gchar* LocalizedActionName(AtkAction*, gint index)
{
    static const std::string click = runtime::Translated("click");
    return index == 0 ? click.c_str() : nullptr;
}

bool Clickable(const Fl_Widget* button)
{
    return button && button->active_r() && button->visible_r();
}

void Click(void* button)
{
    auto* const widget = static_cast<Fl_Widget*>(button);
    if (Clickable(widget))
        widget->do_callback();
}

// The click runs from FLTK's loop, as a mouse's would: from here, inside GLib's dispatch, a callback that
// opens a modal window would hold up GLib until it closed, and an exception would cross GLib's C frames.
gboolean DoAction(AtkAction* action, gint index)
{
    Fl_Widget* const button = WidgetOf(action);
    if (index != 0 || !Clickable(button))
        return FALSE;
    Fl::add_timeout(0.0, Click, button);
    return TRUE;
}

void InitAction(AtkActionIface* action)
{
    action->get_n_actions = CountActions;
    action->get_name = ActionName;
    action->get_localized_name = LocalizedActionName;
    action->do_action = DoAction;
}

// The window's signals (activate, deactivate, destroy) are the interface's own; it has no functions.
void InitWindow(AtkWindowIface*) {}

}  // namespace

// The types: GLib's macros define their functions (matrix_exercise_widget_get_type and the like).
G_DEFINE_TYPE_WITH_CODE(MatrixExerciseWidget, matrix_exercise_widget, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitComponent))
G_DEFINE_TYPE_WITH_CODE(MatrixExerciseFrame, matrix_exercise_frame, matrix_exercise_widget_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, InitWindow))
G_DEFINE_TYPE_WITH_CODE(MatrixExerciseButton, matrix_exercise_button, matrix_exercise_widget_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))
G_DEFINE_TYPE(MatrixExerciseApplication, matrix_exercise_application, ATK_TYPE_OBJECT)

namespace {

AtkStateSet* RefWidgetStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(matrix_exercise_widget_parent_class)->ref_state_set(object);
    const ExposedWindow& s = Exposed();
    const Fl_Widget* const widget = WidgetOf(object);
    if (!s.open || !widget) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (widget->active_r()) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (widget->visible_r()) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (object == s.frame) {
        atk_state_set_add_state(states, ATK_STATE_RESIZABLE);
        if (s.reported_active)
            atk_state_set_add_state(states, ATK_STATE_ACTIVE);
    } else {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (object == s.reported_focus)
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

gint WidgetIndexInParent(AtkObject* object)
{
    return static_cast<MatrixExerciseWidget*>(static_cast<gpointer>(object))->index_in_parent;
}

gint CountFrameChildren(AtkObject*)
{
    return static_cast<gint>(Exposed().buttons.size());
}

AtkObject* RefFrameChild(AtkObject*, gint index)
{
    const std::vector<AtkObject*>& buttons = Exposed().buttons;
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size())
        return nullptr;
    return ATK_OBJECT(g_object_ref(buttons[static_cast<std::size_t>(index)]));
}

// The application has the form as its child while the window is open.
gint CountApplicationChildren(AtkObject*)
{
    return Exposed().open ? 1 : 0;
}

AtkObject* RefApplicationChild(AtkObject*, gint index)
{
    return index == 0 && Exposed().open ? ATK_OBJECT(g_object_ref(Exposed().frame)) : nullptr;
}

}  // namespace

void matrix_exercise_widget_class_init(MatrixExerciseWidgetClass* type)
{
    type->parent_class.ref_state_set = RefWidgetStates;
    type->parent_class.get_index_in_parent = WidgetIndexInParent;
}
void matrix_exercise_widget_init(MatrixExerciseWidget*) {}
void matrix_exercise_frame_class_init(MatrixExerciseFrameClass* type)
{
    type->parent_class.get_n_children = CountFrameChildren;
    type->parent_class.ref_child = RefFrameChild;
}
void matrix_exercise_frame_init(MatrixExerciseFrame*) {}
void matrix_exercise_button_class_init(MatrixExerciseButtonClass*) {}
void matrix_exercise_button_init(MatrixExerciseButton*) {}
void matrix_exercise_application_class_init(MatrixExerciseApplicationClass* type)
{
    type->parent_class.get_n_children = CountApplicationChildren;
    type->parent_class.ref_child = RefApplicationChild;
}
void matrix_exercise_application_init(MatrixExerciseApplication*) {}

namespace {

// Re-tells the window's activation and the focus. Screen readers hear events only once the bridge listens to
// the objects' signals: it starts at once, drops most of them when the registry says no reader listens, and
// adds them again when one arrives; the registry's answer can come after the button took the focus, and a
// reader can start, or start again, while the window is up.
gboolean AnnounceAgain(gpointer)
{
    ExposedWindow& s = Exposed();
    s.announcement = 0;
    if (s.reported_active)
        g_signal_emit_by_name(s.frame, "activate");
    if (s.reported_focus)
        atk_object_notify_state_change(s.reported_focus, ATK_STATE_FOCUSED, TRUE);
    return G_SOURCE_REMOVE;
}

// The bridge names a signal as "Toolkit:Type:signal" ("Gtk:AtkObject:state-change", "Atk:AtkWindow:activate")
// and hooks every emission of it; 0 says that there is no such signal.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* event_type)
{
    gchar** parts = g_strsplit(event_type, ":", 3);
    guint signal = 0;
    if (g_strv_length(parts) == 3) {
        const GType type = g_type_from_name(parts[1]);
        if (type)
            signal = g_signal_lookup(parts[2], type);
    }
    g_strfreev(parts);
    if (!signal)
        return 0;
    ExposedWindow& s = Exposed();
    if (s.listeners_dropped && !s.announcement)
        s.announcement = g_idle_add(AnnounceAgain, nullptr);  // once the bridge has put all its listeners in place
    s.listeners_dropped = false;
    const guint id = ++s.last_listener_id;
    s.listeners[id] = {signal, g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr)};
    return id;
}

void RemoveGlobalEventListener(guint id)
{
    const auto listener = Exposed().listeners.find(id);
    if (listener == Exposed().listeners.end())
        return;
    g_signal_remove_emission_hook(listener->second.signal, listener->second.hook);
    Exposed().listeners.erase(listener);
    Exposed().listeners_dropped = true;
}

AtkObject* GetRoot()
{
    return Exposed().application;
}

const gchar* GetToolkitName()
{
    return "FLTK";
}

const gchar* GetToolkitVersion()
{
    return Exposed().toolkit_version.c_str();
}

// ATK asks the AtkUtil class itself, not a class derived from it, so a toolkit's own functions go there.
void UseOwnAtkUtil()
{
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_key_event_listener = AddKeyEventListener;
    util->remove_key_event_listener = RemoveKeyEventListener;
    // The FLTK that runs, which may be newer than the one built against: major * 10000 + minor * 100 + patch.
    const int version = Fl::api_version();
    Exposed().toolkit_version = std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100) + "." +
                                std::to_string(version % 100);
}

AtkObject* NewWidgetObject(GType type, Fl_Widget& widget, AtkRole role, AtkObject* parent, gint index_in_parent)
{
    auto* object = static_cast<MatrixExerciseWidget*>(g_object_new(type, nullptr));
    object->widget = &widget;
    object->index_in_parent = index_in_parent;
    AtkObject* accessible = ATK_OBJECT(object);
    atk_object_set_role(accessible, role);
    atk_object_set_name(accessible, widget.label() ? widget.label() : "");
    atk_object_set_parent(accessible, parent);
    return accessible;
}

void CreateObjects(Fl_Window& window)
{
    ExposedWindow& s = Exposed();
    s.application = ATK_OBJECT(g_object_new(matrix_exercise_application_get_type(), nullptr));
    atk_object_set_role(s.application, ATK_ROLE_APPLICATION);
    atk_object_set_name(s.application, MATRIX_PROGRAM_NAME);
    s.frame = NewWidgetObject(matrix_exercise_frame_get_type(), window, ATK_ROLE_FRAME, s.application, 0);
    for (int i = 0; i < window.children(); ++i)
        if (auto* button = dynamic_cast<Fl_Button*>(window.child(i)))
            s.buttons.push_back(NewWidgetObject(matrix_exercise_button_get_type(), *button, ATK_ROLE_PUSH_BUTTON,
                                                s.frame, static_cast<gint>(s.buttons.size())));
}

AtkObject* ObjectOf(const Fl_Widget* widget)
{
    for (AtkObject* button : Exposed().buttons)
        if (WidgetOf(button) == widget)
            return button;
    return nullptr;
}

// FLTK sends FL_FOCUS and FL_UNFOCUS to a window through its dispatch when the X input focus enters or leaves
// it (a change of focus within the window goes to the widgets directly), and its keys: those a screen reader
// takes for itself go no further.
int HandleWindowEvent(int event, Fl_Window* window)
{
    ExposedWindow& s = Exposed();
    if (window == s.window && s.open) {
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            s.window_has_focus = event == FL_FOCUS;
        if ((event == FL_KEYDOWN || event == FL_KEYUP) && TakenByKeyListeners(event))
            return 1;
    }
    return s.previous_dispatch ? s.previous_dispatch(event, window) : Fl::handle_(event, window);
}

// Tells of a change of the window's activation and of the focus, in the order a reader expects: the focus
// leaves before the window is deactivated, and comes in after it is activated.
void ReportChanges()
{
    ExposedWindow& s = Exposed();
    const bool active = s.open && s.window_has_focus;
    AtkObject* const focus = active ? ObjectOf(Fl::focus()) : nullptr;
    if (s.reported_focus && focus != s.reported_focus) {
        AtkObject* const left = s.reported_focus;
        s.reported_focus = nullptr;
        atk_object_notify_state_change(left, ATK_STATE_FOCUSED, FALSE);
    }
    if (active != s.reported_active) {
        s.reported_active = active;
        atk_object_notify_state_change(s.frame, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(s.frame, active ? "activate" : "deactivate");
    }
    if (focus && focus != s.reported_focus) {
        s.reported_focus = focus;
        atk_object_notify_state_change(focus, ATK_STATE_FOCUSED, TRUE);
    }
}

void Expose(Fl_Window& window, const BusAddresses& buses, ErrorReporter report_error)
{
    ExposedWindow& s = Exposed();
    if (s.frame) {
        report_error(runtime::Translated(
            "screen readers cannot be told of a second window: one is already on the accessibility bus"));
        return;
    }
    s.window = &window;
    s.open = true;
    ReportGLibMessagesWith(report_error);
    UseOwnAtkUtil();
    CreateObjects(window);
    s.previous_dispatch = Fl::event_dispatch();
    Fl::event_dispatch(HandleWindowEvent);
    DriveGLibFromFltk(ReportChanges);
    StartBridgeOnceBusAnswers(buses);
}

// The objects a reader may still hold answer from now on as for a window that has gone.
void ForgetWidgets()
{
    ExposedWindow& s = Exposed();
    static_cast<MatrixExerciseWidget*>(static_cast<gpointer>(s.frame))->widget = nullptr;
    for (AtkObject* button : s.buttons)
        static_cast<MatrixExerciseWidget*>(static_cast<gpointer>(button))->widget = nullptr;
    s.window = nullptr;
}

void ReportClosed()
{
    ExposedWindow& s = Exposed();
    if (!s.open)
        return;
    StopAskingBuses();
    if (s.announcement)
        g_source_remove(s.announcement);
    s.announcement = 0;
    s.window_has_focus = false;
    ReportChanges();
    s.open = false;
    g_signal_emit_by_name(s.frame, "destroy");
    g_signal_emit_by_name(s.application, "children-changed::remove", 0, s.frame);
    atk_object_notify_state_change(s.frame, ATK_STATE_DEFUNCT, TRUE);
    ForgetWidgets();
    Fl::remove_timeout(Click);
    Fl::event_dispatch(s.previous_dispatch);
    // The bridge's last signals wait in its connection's queue; they go out before the program ends.
    StopDrivingGLib();
    FlushBridge();
}

}  // namespace

const ModuleFunctions kModuleFunctions = {Expose, ReportClosed};

}  // namespace accessibility
