#!/usr/bin/env bash
# The Wayland window as a screen reader finds it over the accessibility bus, as screen_reader.sh checks the X11
# one, under a headless sway of its own: the frame Form1, active, and its push button Button1 with the focus and
# a "click"; Wayland tells no client where its window is, so the frame is at 0,0 and the button at its place in
# it, as GTK reports them there. The program writes nothing on standard error and exits with 0.
# Needs also wtype, dbus, at-spi2-core and python3-pyatspi (Debian's /usr/bin/python3).
# Usage: screen_reader_wayland.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/accessibility_bus.sh"
source "$(dirname "$0")/sway.sh"

program=$1
transcripts=$2
readonly kReader=$(dirname "$0")/screen_reader.py
readonly kSeconds=15
unset FLTK_BACKEND

start_accessibility_bus
start_sway
# The headless seat has no keyboard, and a window gets no keyboard focus without one: wtype's virtual keyboard
# stays while wtype waits to type its one key, after the test.
wtype -s 60000 -k Shift_L &
track $!

/usr/bin/python3 "$kReader" "$kSeconds" >"$work/reader.out" 2>"$work/reader.err" &
reader=$!
track "$reader"
wait_until "$kSeconds" grep -qx listening "$work/reader.out" ||
    fail "the reader does not listen: $(cat "$work/reader.err")"
env -u DISPLAY "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
wait_until "$kSeconds" grep -qx inspected "$work/reader.out" ||
    fail "the reader found no active Form1 with Button1 focused: $(cat "$work/reader.err")
$(cat "$work/reader.out")
standard error: $(cat "$work/stderr")"
swaymsg '[app_id="org.example.matrix_exercise"] kill' >/dev/null
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
wait_for_exit "$reader" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "the reader failed: $(cat "$work/reader.err")
$(cat "$work/reader.out")"
cat >"$work/expected" <<END
listening
event window:activate Form1
event object:state-changed:focused Button1 1
application matrix-exercise
frame Form1 active enabled resizable sensitive showing visible at 0,0 870x640
push button Button1 enabled focusable focused sensitive showing visible at +344+272 75x25, actions click, click done: True
inspected
event object:state-changed:focused Button1 0
event window:deactivate Form1
event window:destroy Form1
a frame after the end: no
END
expect_same_file "$work/reader.out" "$work/expected" "what the reader found"
echo "PASS"
