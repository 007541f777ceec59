#!/usr/bin/env bash
# The window where no screen reader can be reached: with no bus announced at all (no session bus, and at
# $XDG_RUNTIME_DIR/bus a file that is not a socket), the program loads nothing of GLib, ATK or the
# accessibility module beyond what FLTK_MODULE links (FLTK 1.4 itself needs GLib and D-Bus, for Pango and
# libdecor); with a session bus found only as the socket $XDG_RUNTIME_DIR/bus, it loads the module; with a
# session bus or an accessibility bus that takes a connection and never answers, or a session bus without an
# accessibility bus, the window runs as usual all the same. Each time the window shows, closes within seconds
# when asked, the program exits with 0 and standard error stays empty. An accessibility bus that never
# answers is named in a message once the module has given it up, and the window still closes.
# Needs also dbus-daemon (dbus) and python3.
# Usage: screen_reader_without_bus.sh PROGRAM TRANSCRIPT_FOLDER FLTK_MODULE
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
fltk_module=$3
readonly kSeconds=15
# Closing must not wait for a bus, which the bridge's own blocking calls would do without bound.
readonly kCloseSeconds=5
# The module gives a bus this long to answer.
readonly kAnswerSeconds=5

start_display
mkdir -m 700 "$work/runtime"

# The FLTK module's own libraries, by their names (libglib-2.0.so.0), as ldd lists them.
fltk_needs=$(ldd "$fltk_module" | awk '{ print $1 }')
# loaded PID: the libraries of ours and of the accessibility stack that process PID has mapped, but those the
# FLTK module links.
loaded() {
    local library
    for library in $({ grep -oE 'lib(glib|gobject|gio|atk|atspi|dbus)[^/]*\.so[^ ]*|matrix-exercise-accessibility\.so' \
        "/proc/$1/maps" || true; } | sort -u); do
        grep -qxF "$(sed -E 's/(\.so\.[0-9]+).*/\1/' <<<"$library")" <<<"$fltk_needs" || printf '%s ' "$library"
    done
}

module_loaded() { [[ $(loaded "$1") == *matrix-exercise-accessibility.so* ]]; }

# start_case WHAT EXPECTED_LIBRARIES [VARIABLE=VALUE ...]: starts the program in that environment, with no
# other bus announced, and waits for its window; EXPECTED_LIBRARIES: "none" or "accessibility", whether the
# accessibility module is loaded. Sets pid and window.
start_case() {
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
}

# close_case WHAT: closes the window, and checks that the program ended at once with 0 and its output.
close_case() {
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kCloseSeconds"
    [ "$exit_status" -eq 0 ] || fail "$1: exit status $exit_status; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "$1: standard output"
}

# run_case WHAT EXPECTED_LIBRARIES [VARIABLE=VALUE ...]: the window shown and closed, nothing on standard error.
run_case() {
    start_case "$@"
    close_case "$1"
    [ ! -s "$work/stderr" ] || fail "$1: unexpected standard error: $(cat "$work/stderr")"
}

run_case "no session bus" none
touch "$work/runtime/bus"
run_case "a file that is not a socket at \$XDG_RUNTIME_DIR/bus" none
rm "$work/runtime/bus"

start_silent_bus "$work/silent_bus"
run_case "a session bus that does not answer" accessibility DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent_bus"
start_silent_bus "$work/runtime/bus"
run_case "a session bus that does not answer, found only at \$XDG_RUNTIME_DIR/bus" accessibility
rm "$work/runtime/bus"
run_case "an accessibility bus that does not answer" accessibility AT_SPI_BUS_ADDRESS="unix:path=$work/silent_bus"
start_case "an accessibility bus that does not answer, given up" accessibility \
    AT_SPI_BUS_ADDRESS="unix:path=$work/silent_bus"
wait_until $((kAnswerSeconds + 5)) test -s "$work/stderr" || fail "the silent accessibility bus was not given up"
close_case "an accessibility bus that does not answer, given up"
echo "matrix-exercise: screen readers cannot be told of the window: the accessibility bus at \
unix:path=$work/silent_bus did not answer within $kAnswerSeconds seconds" >"$work/expected_err"
expect_same_file "$work/stderr" "$work/expected_err" "the message for an accessibility bus given up"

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
