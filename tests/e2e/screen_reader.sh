#!/usr/bin/env bash
# The window as a screen reader finds it over the accessibility bus (AT-SPI), with the desktop's accessibility
# turned on: the application "matrix-exercise" with the frame Form1, active, whose push button Button1 has the
# focus, at 344,272 in the frame and 75 x 25 at 96 pixels per inch, scaled at 144, with a "click" action; the
# reader hears Form1 activated and Button1 focused, both when it listens before the program starts and when
# it starts after the window is up, and when a reader that asked its questions has left and another comes
# (the program then idle, not spinning on the first reader's closed connection); when the window closes it
# hears the focus leave and Form1 deactivated and gone. The program finds the accessibility bus whose address
# it is given even where the session bus never answers. It writes nothing on standard error and exits with 0.
# A reader that stops answering a key does not hold the window.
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

# expect_reader_saw PIXELS_PER_INCH LEFT TOP before|after|again: compares what the reader printed with what
# it must have found, the window's client area being at LEFT,TOP on the screen; a reader that listened before
# it inspected has heard the window's opening too.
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
    cmp -s "$work/reader.out" "$work/expected" || fail "what the reader found differs from what was expected:
$(diff "$work/expected" "$work/reader.out")"
}

start_reader() {
    /usr/bin/python3 "$kReader" "$kSeconds" "$@" >"$work/reader.out" 2>"$work/reader.err" &
    reader=$!
    track "$reader"
}

# start_program [VARIABLE=VALUE ...]: starts the program in the environment given and waits for its window;
# sets pid, window, and left and top, the window's place.
start_program() {
    env "$@" "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "the program showed no window"
    local geometry
    geometry=$(xwininfo -id "$window")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
}

# A reader that listens, asks what the window shows and leaves; succeeds if it found Button1 focused in Form1.
ask_and_leave() {
    /usr/bin/python3 -c 'import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "window:activate")
app = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "matrix-exercise"][0]
print(app[0].name, app[0][0].name, app[0][0].getState().contains(pyatspi.STATE_FOCUSED))' >"$work/asked" 2>&1 &&
        [ "$(cat "$work/asked")" = "Form1 Button1 True" ]
}

# found_by_reader: the program's application is on the accessibility bus.
found_by_reader() {
    /usr/bin/python3 -c 'import pyatspi, sys
sys.exit(not any(a is not None and a.name == "matrix-exercise" for a in pyatspi.Registry.getDesktop(0)))'
}

# cpu_ticks PID: the processor time that process PID has used, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

# expect_idle PID: the process used at most a tenth of the processor over two seconds.
expect_idle() {
    local before after
    before=$(cpu_ticks "$1")
    sleep 2
    after=$(cpu_ticks "$1")
    [ $((after - before)) -le $(($(getconf CLK_TCK) / 5)) ] ||
        fail "the program used $((after - before)) ticks of $(getconf CLK_TCK) a second in two idle seconds"
}

# run_case PIXELS_PER_INCH before|after|again [VARIABLE=VALUE ...]: the reader starts before the program, once
# its window is up, or once another reader has come and gone; the program runs in the environment given.
run_case() {
    local ppi=$1 when=$2
    shift 2
    local start=("starts before the window" "starts once the window is up" "starts once another has come and gone")
    case $when in before) start=${start[0]} ;; after) start=${start[1]} ;; again) start=${start[2]} ;; esac
    echo "case: the reader $start, at $ppi pixels per inch${*:+, the program with $*}"
    xrdb -merge <<<"Xft.dpi: $ppi"
    case $when in
    before)
        start_reader
        wait_until "$kSeconds" grep -qx listening "$work/reader.out" ||
            fail "the reader does not listen: $(cat "$work/reader.err")"
        start_program "$@"
        ;;
    after)
        start_program "$@"
        start_reader --after
        ;;
    again)
        start_program "$@"
        wait_until "$kSeconds" ask_and_leave ||
            fail "the reader that leaves found no Form1 with Button1 focused: $(cat "$work/asked")"
        expect_idle "$pid"
        start_reader
        ;;
    esac
    wait_until "$kSeconds" grep -qx inspected "$work/reader.out" ||
        fail "the reader found no active Form1 with Button1 focused: $(cat "$work/reader.err")
$(cat "$work/reader.out")
the program's standard error: $(cat "$work/stderr")"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
    wait_for_exit "$reader" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "the reader failed: $(cat "$work/reader.err")
$(cat "$work/reader.out")"
    expect_reader_saw "$ppi" "$left" "$top" "$when"
}

# The bus launcher announces the accessibility bus on the display too; without that, the program asks the
# session bus for it, as it must on a display of its own (ssh -X) or under Wayland.
run_case 96 before
xprop -root -remove AT_SPI_BUS
run_case 144 after
run_case 96 again
# A socket that takes a connection and never says a word, as the session bus.
start_silent_bus "$work/silent_bus"
run_case 96 after DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent_bus" AT_SPI_BUS_ADDRESS="$(
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')"

# A reader that stops answering, in its key listener, once it has heard a key: the window, which waits for
# the reader's answer to each key, is not held by it and closes at once when asked.
echo "case: a reader that stops answering a key"
/usr/bin/python3 -c 'import pyatspi, time
def stall(event):
    print("heard", event.event_string, flush=True)
    time.sleep(60)
    return False
pyatspi.Registry.registerKeystrokeListener(stall, mask=pyatspi.allModifiers(),
                                           kind=(pyatspi.KEY_PRESSED_EVENT,))
print("listening", flush=True)
pyatspi.Registry.start()' >"$work/stalled.out" 2>&1 &
track $!
wait_until "$kSeconds" grep -qx listening "$work/stalled.out" || fail "the stalled reader does not listen: $(cat "$work/stalled.out")"
start_program
wait_until "$kSeconds" found_by_reader || fail "the program never reached the accessibility bus"
focus_window "$window"
xdotool key --clearmodifiers space
wait_until 5 grep -qx "heard space" "$work/stalled.out" || fail "the stalled reader heard no key: $(cat "$work/stalled.out")"
wmctrl -i -c "$window"
wait_for_exit "$pid" 5
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status with a stalled reader; standard error: $(cat "$work/stderr")"
echo "PASS"
