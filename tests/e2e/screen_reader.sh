#!/usr/bin/env bash
# The window as a screen reader finds it over the accessibility bus (AT-SPI), with the desktop's accessibility
# turned on: the application "matrix-exercise" with the frame Form1, active, whose push button Button1 has the
# focus, at 344,272 in the frame and 75 x 25 at 96 pixels per inch, scaled at 144, with a "click" action; the
# reader hears Form1 activated and Button1 focused, both when it listens before the program starts and when
# it starts after the window is up; when the window closes it hears the focus leave and Form1 deactivated and
# gone. The program writes nothing on standard error and exits with 0.
# Needs also dbus, at-spi2-core and python3-pyatspi (Debian's /usr/bin/python3).
# Usage: screen_reader.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/accessibility_bus.sh"

program=$1
transcripts=$2
readonly kReader=$(dirname "$0")/screen_reader.py
readonly kSeconds=15

# Room for the form at 144 pixels per inch, 1305 x 960, which a smaller screen would shrink to fit.
start_display 2048x1536
start_accessibility_bus

# expect_reader_saw PIXELS_PER_INCH LEFT TOP before|after: compares what the reader printed with what it
# must have found, the window's client area being at LEFT,TOP on the screen; a reader started before the
# window has heard its opening too.
expect_reader_saw() {
    local left=$2 top=$3 frame button opening=""
    case $1 in
    96) frame=870x640 button="+344+272 75x25" ;;
    144) frame=1305x960 button="+516+408 113x38" ;;
    esac
    [ "$4" = after ] || opening="event window:activate Form1
event object:state-changed:focused Button1 1
"
    cat >"$work/expected" <<EOF
listening
${opening}application matrix-exercise
frame Form1 active enabled resizable sensitive showing visible at $left,$top $frame
push button Button1 enabled focusable focused sensitive showing visible at $button, actions click, click done: True
inspected
event object:state-changed:focused Button1 0
event window:deactivate Form1
event window:destroy Form1
a frame after the end: no
EOF
    expect_same_file "$work/reader.out" "$work/expected" "what the reader found"
}

start_reader() {
    /usr/bin/python3 "$kReader" "$kSeconds" "$@" >"$work/reader.out" 2>"$work/reader.err" &
    reader=$!
    track "$reader"
}

# Starts the program and waits for its window; sets pid, window, and left and top, the window's place.
start_program() {
    "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "the program showed no window"
    local geometry
    geometry=$(xwininfo -id "$window")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
}

# run_case PIXELS_PER_INCH before|after: the reader starts before the program or once its window is up.
run_case() {
    echo "case: the reader starts $2 the window, at $1 pixels per inch"
    xrdb -merge <<<"Xft.dpi: $1"
    if [ "$2" = before ]; then
        start_reader
        wait_until "$kSeconds" grep -qx listening "$work/reader.out" ||
            fail "the reader does not listen: $(cat "$work/reader.err")"
        start_program
    else
        start_program
        start_reader --after
    fi
    wait_until "$kSeconds" grep -qx inspected "$work/reader.out" ||
        fail "the reader found no active Form1 with Button1 focused: $(cat "$work/reader.err")
$(cat "$work/reader.out")"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
    wait_for_exit "$reader" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "the reader failed: $(cat "$work/reader.err")
$(cat "$work/reader.out")"
    expect_reader_saw "$1" "$left" "$top" "$2"
}

# The bus launcher announces the accessibility bus on the display too; without that, the program asks the
# session bus for it, as it must on a display of its own (ssh -X) or under Wayland.
run_case 96 before
xprop -root -remove AT_SPI_BUS
run_case 144 after
echo "PASS"
