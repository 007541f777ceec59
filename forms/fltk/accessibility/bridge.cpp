// Starts the AT-SPI bridge once the accessibility bus answers. The bridge reaches the bus with blocking
// calls, without bound where it accepts a connection and never answers, and asks the session bus for the
// bus's address the same way; so the buses are first asked here through libdbus's asynchronous calls, run by
// GLib's main context, each with a bound, and the bridge starts only on a bus that has just answered, with its
// address in the environment. Neither libdbus nor the bridge starts a thread, so setting the environment then
// races with nothing.
#include "forms/fltk/accessibility/bridge.h"

#include "runtime/translation.h"

#include <atk-bridge.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <glib.h>

#include <cstdlib>
#include <string>

namespace accessibility {
namespace {

using runtime::Translated;

constexpr int kAnswerMilliseconds = 5000;
constexpr int kFlushMilliseconds = 1000;

struct BridgeState {
    ErrorReporter report_error = nullptr;
    std::string bus_address;           // the accessibility bus's
    DBusConnection* asked = nullptr;   // the bus asked now: the session bus, or the accessibility bus
    DBusPendingCall* question = nullptr;  // asked of it, not answered yet
    guint next_step = 0;               // the idle source that takes the next step on an answer
    DBusConnection* bus = nullptr;     // the bridge's, once it runs
};

BridgeState& Bridge()
{
    static BridgeState bridge;
    return bridge;
}

void Report(const std::string& message)
{
    Bridge().report_error(Translated("screen readers cannot be told of the window: {1}", {message}));
}

void CloseAsked()
{
    if (Bridge().question) {
        dbus_pending_call_cancel(Bridge().question);  // its answer is not waited for any more
        dbus_pending_call_unref(Bridge().question);
        Bridge().question = nullptr;
    }
    if (!Bridge().asked)
        return;
    dbus_connection_close(Bridge().asked);
    dbus_connection_unref(Bridge().asked);
    Bridge().asked = nullptr;
}

gboolean CloseAskedStep(gpointer)
{
    Bridge().next_step = 0;
    CloseAsked();
    return G_SOURCE_REMOVE;
}

// The step after an answer runs from GLib's dispatch, not from within libdbus's dispatch of the connection
// that it closes.
void Then(GSourceFunc step)
{
    Bridge().next_step = g_idle_add(step, nullptr);
}

// A private connection, run by GLib's default context; "" with a reason where the address cannot be reached.
bool Connect(const std::string& address, std::string& reason)
{
    DBusError error;
    dbus_error_init(&error);
    Bridge().asked = dbus_connection_open_private(address.c_str(), &error);
    if (!Bridge().asked) {
        reason = error.message ? error.message : Translated("no reason given");
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(Bridge().asked, FALSE);
    atspi_dbus_connection_setup_with_g_main(Bridge().asked, nullptr);
    return true;
}

// Sends a call whose answer, or the error reply libdbus makes once the bound has passed, goes to `answered`;
// false where the call cannot be sent, the connection having closed already.
bool Ask(DBusMessage* call, DBusPendingCallNotifyFunction answered)
{
    DBusPendingCall* pending = nullptr;
    if (dbus_connection_send_with_reply(Bridge().asked, call, &pending, kAnswerMilliseconds) && pending) {
        dbus_pending_call_set_notify(pending, answered, nullptr, nullptr);
        Bridge().question = pending;
    }
    dbus_message_unref(call);
    return pending != nullptr;
}

// The answer to the question asked, which is then no longer pending.
DBusMessage* TakeAnswer()
{
    DBusMessage* const answer = dbus_pending_call_steal_reply(Bridge().question);
    dbus_pending_call_unref(Bridge().question);
    Bridge().question = nullptr;
    return answer;
}

DBusMessage* Hello()
{
    return dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
}

// The error an answer is, or "" for a method's return.
std::string ErrorOf(DBusMessage* answer)
{
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_set_error_from_message(&error, answer))
        return "";
    const std::string text = error.message ? error.message : error.name;
    dbus_error_free(&error);
    return text.empty() ? Translated("an error without a message") : text;
}

gboolean StartBridge(gpointer)
{
    Bridge().next_step = 0;
    CloseAsked();
    // The bridge finds the bus in the environment before it looks on the display or asks the session bus.
    setenv("AT_SPI_BUS_ADDRESS", Bridge().bus_address.c_str(), 1);
    // The bridge says itself why it fails.
    if (atk_bridge_adaptor_init(nullptr, nullptr) == 0)
        Bridge().bus = dbus_connection_ref(atspi_get_a11y_bus());
    return G_SOURCE_REMOVE;
}

// What is wrong with the accessibility bus that gave this answer, or "" where it answered. libdbus makes the
// same error for a call whose bound passed and for a connection that closed before the answer.
std::string FaultOfAnswer(DBusMessage* answer)
{
    const std::string& bus = Bridge().bus_address;
    if (!dbus_message_is_error(answer, DBUS_ERROR_NO_REPLY))
        return ErrorOf(answer).empty()
                   ? ""
                   : Translated("the accessibility bus at {1} answered with an error: {2}", {bus, ErrorOf(answer)});
    if (dbus_connection_get_is_connected(Bridge().asked))
        return Translated("the accessibility bus at {1} did not answer within {2} seconds",
                          {bus, std::to_string(kAnswerMilliseconds / 1000)});
    return Translated("the accessibility bus at {1} closed the connection without answering", {bus});
}

void OnAccessibilityBusHello(DBusPendingCall*, void*)
{
    DBusMessage* const answer = TakeAnswer();
    const std::string fault = FaultOfAnswer(answer);
    dbus_message_unref(answer);
    if (!fault.empty()) {
        Report(fault);
        Then(CloseAskedStep);
    } else {
        Then(StartBridge);
    }
}

void AskAccessibilityBus()
{
    std::string reason;
    if (!Connect(Bridge().bus_address, reason)) {
        Report(Translated("the accessibility bus at {1} cannot be reached: {2}", {Bridge().bus_address, reason}));
        return;
    }
    if (!Ask(Hello(), OnAccessibilityBusHello)) {
        Report(Translated("the accessibility bus at {1} closed the connection without answering",
                          {Bridge().bus_address}));
        CloseAsked();
    }
}

gboolean AskAccessibilityBusAfterSessionBus(gpointer)
{
    Bridge().next_step = 0;
    CloseAsked();
    AskAccessibilityBus();
    return G_SOURCE_REMOVE;
}

void OnAccessibilityBusAddress(DBusPendingCall*, void*)
{
    DBusMessage* const answer = TakeAnswer();
    const char* address = nullptr;
    // A session without an accessibility bus, or with one that does not answer, has no screen reader either;
    // that is usual, not an error.
    if (ErrorOf(answer).empty() && dbus_message_get_args(answer, nullptr, DBUS_TYPE_STRING, &address,
                                                         DBUS_TYPE_INVALID)) {
        Bridge().bus_address = address;
        Then(AskAccessibilityBusAfterSessionBus);
    } else {
        Then(CloseAskedStep);
    }
    dbus_message_unref(answer);
}

// The session bus takes the call for the address after the Hello every bus needs first.
void AskSessionBus(const std::string& session_address)
{
    std::string reason;
    if (!Connect(session_address, reason))
        return;  // no session bus to ask: no screen reader either
    DBusMessage* const hello = Hello();
    dbus_connection_send(Bridge().asked, hello, nullptr);
    dbus_message_unref(hello);
    if (!Ask(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
             OnAccessibilityBusAddress))
        CloseAsked();
}

// Waits for the bus to take what is queued, at most kFlushMilliseconds in all.
bool Flush(DBusConnection* bus)
{
    const gint64 end = g_get_monotonic_time() + kFlushMilliseconds * G_GINT64_CONSTANT(1000);
    while (dbus_connection_get_is_connected(bus) && dbus_connection_has_messages_to_send(bus)) {
        const gint64 left = (end - g_get_monotonic_time()) / 1000;
        if (left <= 0)
            return false;
        dbus_connection_read_write(bus, static_cast<int>(left));
    }
    return true;
}

// GLib's and the bridge's warnings go out as the program's other errors do; their debugging messages, as
// GLib's own writer does by default, nowhere.
GLogWriterOutput ReportLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if (!(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE)))
        return G_LOG_WRITER_HANDLED;
    std::string domain;  // GLib's domain of the message, as "Domain: "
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
    Bridge().report_error(Translated("screen reader support: {1}{2}", {domain, message}));
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

void ReportGLibMessagesWith(ErrorReporter report_error)
{
    Bridge().report_error = report_error;
    g_log_set_writer_func(ReportLogMessage, nullptr, nullptr);
}

void StartBridgeOnceBusAnswers(const BusAddresses& buses)
{
    Bridge().bus_address = buses.accessibility;
    if (!buses.accessibility.empty())
        AskAccessibilityBus();
    else
        AskSessionBus(buses.session);
}

void StopAskingBuses()
{
    if (Bridge().next_step)
        g_source_remove(Bridge().next_step);
    Bridge().next_step = 0;
    CloseAsked();
}

void FlushBridge()
{
    if (Bridge().bus && !Flush(Bridge().bus))
        Bridge().report_error(Translated("screen readers may not hear that the window has closed: the "
                                         "accessibility bus took nothing for a second"));
}

}  // namespace accessibility
