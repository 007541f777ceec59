#!/usr/bin/env bash
# The window where no screen reader can be reached, as on a bare X server or over ssh -X: with no session
# bus, the program loads nothing of GLib, ATK or the accessibility module; with a session bus that never
# answers, or one without an accessibility bus, the window runs as usual all the same. Each time the window
# shows, closes at once when asked, the program exits with 0 and standard error stays empty.
# Needs also dbus-daemon (dbus) and python3.
# Usage: screen_reader_without_bus.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
readonly kSeconds=15
# Closing must not wait for a bus: the bridge's own bound for a call is 25 seconds.
readonly kCloseSeconds=5

start_display
mkdir -m 700 "$work/runtime"

# loaded PID: the libraries of ours and of the accessibility stack that process PID has mapped.
loaded() {
    { grep -oE 'lib(glib|gobject|gio|atk|atspi|dbus)[^/]*\.so[^ ]*|matrix-exercise-accessibility\.so' \
        "/proc/$1/maps" || true; } | sort -u | tr '\n' ' '
}

module_loaded() { [[ $(loaded "$1") == *matrix-exercise-accessibility.so* ]]; }

# run_case WHAT EXPECTED_LIBRARIES [VARIABLE=VALUE ...]: runs the program in that environment, with no other
# bus announced; EXPECTED_LIBRARIES: "none" or "accessibility", whether the accessibility module is loaded.
run_case() {
    local what=$1 expected=$2
    shift 2
    echo "case: $what"
    env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "$what: the program showed no window"
    # The module is loaded once the window is shown, so soon after it appears.
    case $expected in
    none)
        for _ in $(seq 10); do
            [ -z "$(loaded "$pid")" ] || fail "$what: the program loaded $(loaded "$pid")"
            sleep 0.1
        done
        ;;
    accessibility)
        wait_until 5 module_loaded "$pid" || fail "$what: the accessibility module is not loaded: $(loaded "$pid")"
        ;;
    esac
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kCloseSeconds"
    [ "$exit_status" -eq 0 ] || fail "$what: exit status $exit_status; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$what: unexpected standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "$what: standard output"
}

run_case "no session bus" none

# A socket that takes a connection and never says a word.
/usr/bin/python3 -c 'import socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen()
print("ready", flush=True)
connection = server.accept()
time.sleep(600)' "$work/silent_bus" >"$work/silent_bus.log" 2>&1 &
track $!
wait_until 10 grep -qx ready "$work/silent_bus.log" || fail "no silent bus: $(cat "$work/silent_bus.log")"
run_case "a session bus that does not answer" accessibility DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent_bus"

# A session bus that can start no service, so it has no accessibility bus to tell of.
cat >"$work/bare_bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bare_bus</listen>
  <policy context="default"><allow send_destination="*"/><allow own="*"/></policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/bare_bus.conf" --nofork --nopidfile --print-address=4 4>"$work/bare_bus_address" \
    </dev/null >"$work/bare_bus.log" 2>&1 &
track $!
wait_until 10 test -s "$work/bare_bus_address" || fail "no bare session bus: $(cat "$work/bare_bus.log")"
run_case "a session bus without an accessibility bus" accessibility \
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bare_bus_address")"
echo "PASS"
