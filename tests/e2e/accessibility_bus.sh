# Sourced by the screen reader tests after ../harness.sh and start_display: a session bus of the test's own
# and on it the accessibility bus, turned on as the desktop's accessibility setting turns it on. Their
# processes end with the test: the session bus, the launcher, and the launcher's bus and the registry with it.
# Needs dbus-daemon and dbus-send (dbus) and at-spi-bus-launcher (at-spi2-core).

readonly kBusLauncher=/usr/libexec/at-spi-bus-launcher

# session_bus_has NAME: succeeds if NAME has an owner on the session bus.
session_bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Starts the session bus, with the folder of the user's sockets in the scratch folder.
start_session_bus() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$work/session_bus" </dev/null \
        >"$work/session_bus.log" 2>&1 &
    track $!
    wait_until 10 test -s "$work/session_bus" || fail "no session bus: $(cat "$work/session_bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session_bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Starts the accessibility bus on the session bus, turned on (org.a11y.Status IsEnabled) as readers expect.
start_accessibility_bus() {
    start_session_bus
    "$kBusLauncher" --launch-immediately </dev/null >"$work/bus_launcher.log" 2>&1 &
    track $!
    wait_until 10 session_bus_has org.a11y.Bus || fail "no accessibility bus: $(cat "$work/bus_launcher.log")"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
        fail "the accessibility bus cannot be turned on"
}
