// Starts the AT-SPI bridge once the accessibility bus is found, without waiting for the session bus: its
// questions and their answers go through GLib's main context, which FLTK's loop drives.
#include "forms/fltk/accessibility_bridge.h"

#include <atk-bridge.h>
#include <atspi/atspi.h>
#include <gio/gio.h>

#include <string>

namespace accessibility {
namespace {

struct BridgeState {
    ErrorReporter report_error = nullptr;
    bool bridge_started = false;
};

BridgeState& State()
{
    static BridgeState state;
    return state;
}

void StartBridge()
{
    // The bridge fails only where no accessibility bus can be reached, and says why itself.
    State().bridge_started = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
}

void OnAccessibilityBusAddress(GObject* session_bus, GAsyncResult* result, gpointer)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(session_bus), result, &error);
    if (!reply) {
        // A session without an accessibility bus has no screen reader either; that is usual, not an error.
        g_error_free(error);
        return;
    }
    const gchar* address = nullptr;
    g_variant_get(reply, "(&s)", &address);
    // Without it the bridge asks the session bus the same again, and waits for the answer.
    g_setenv("AT_SPI_BUS_ADDRESS", address, TRUE);
    g_variant_unref(reply);
    StartBridge();
}

// The session bus is GLib's shared connection, which the bridge takes too: found here without waiting, while
// the window runs, so that a bus that does not answer holds nothing up.
void OnSessionBus(GObject*, GAsyncResult* result, gpointer bus_address_known)
{
    GError* error = nullptr;
    GDBusConnection* const session_bus = g_bus_get_finish(result, &error);
    if (error)
        g_error_free(error);  // no session bus: the accessibility bus may still be known without one
    if (GPOINTER_TO_INT(bus_address_known))
        StartBridge();
    else if (session_bus)
        g_dbus_connection_call(session_bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                               G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnAccessibilityBusAddress,
                               nullptr);
    if (session_bus)
        g_object_unref(session_bus);  // the call holds a reference of its own
}

// GLib's and the bridge's warnings go out as the program's other errors do; their debugging messages, as
// GLib's own writer does by default, nowhere.
GLogWriterOutput ReportLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if (!(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE)))
        return G_LOG_WRITER_HANDLED;
    std::string domain;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
        const auto* value = static_cast<const char*>(fields[i].value);
        const std::string text = fields[i].length < 0 ? std::string(value)
                                                      : std::string(value, static_cast<std::size_t>(fields[i].length));
        if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = text + ": ";
        else if (g_strcmp0(fields[i].key, "MESSAGE") == 0)
            message = text;
    }
    State().report_error("screen reader support: " + domain + message);
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

void ReportGLibMessagesWith(ErrorReporter report_error)
{
    State().report_error = report_error;
    g_log_set_writer_func(ReportLogMessage, nullptr, nullptr);
}

void StartBridgeOnceBusFound(bool bus_address_known)
{
    g_bus_get(G_BUS_TYPE_SESSION, nullptr, OnSessionBus, GINT_TO_POINTER(bus_address_known));
}

void FlushBridge()
{
    if (State().bridge_started)
        dbus_connection_flush(atspi_get_a11y_bus());
}

}  // namespace accessibility
