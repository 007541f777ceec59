#!/usr/bin/env bash
# What a screen reader does with a window, on the fixture's (see screen_reader_fixture.cpp), its address of
# the accessibility bus in the environment: every key goes to the reader with its name, and one the reader
# takes goes no further (Space on Count clicks it only while the reader lets it through); "click" clicks an
# active visible button, once, and neither an inactive nor a hidden one; the buttons' places asked in the
# frame's coordinates, and no child after the last; the focus leaving for another window is told, the window
# deactivated after the focus left, and coming back in the reverse order; an exception out of the window's
# loop still tells the reader the window has gone, and the loop that runs on after it stays sound. A second
# exposure is refused with a message.
# Needs also dbus, at-spi2-core, x11-utils (xmessage) and python3-pyatspi (Debian's /usr/bin/python3).
# Usage: screen_reader_actions.sh FIXTURE ACCESSIBILITY_MODULE
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/accessibility_bus.sh"

fixture=$1
module=$2
readonly kReader=$(dirname "$0")/screen_reader_actions.py
readonly kSeconds=15

start_display
start_accessibility_bus

AT_SPI_BUS_ADDRESS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
export AT_SPI_BUS_ADDRESS
mkfifo "$work/commands"
/usr/bin/python3 "$kReader" $((kSeconds * 3)) <"$work/commands" >"$work/reader.out" 2>"$work/reader.err" &
reader=$!
track "$reader"
exec 5>"$work/commands"
wait_until "$kSeconds" grep -qx listening "$work/reader.out" || fail "the reader does not listen: $(cat "$work/reader.err")"

"$fixture" "$module" >"$work/fixture.out" 2>"$work/fixture.err" &
pid=$!
track "$pid"
window=$(wait_for_window Fixture "$kSeconds" "$pid") || fail "the fixture showed no window"
focus_window "$window"
wait_until "$kSeconds" grep -qx found "$work/reader.out" ||
    fail "the reader found no active Fixture with Count focused: $(cat "$work/reader.err")"

# step TEXT: marks the reader's output, and waits until it is there.
step() {
    echo "step $1" >&5
    wait_until "$kSeconds" grep -qx "step $1" "$work/reader.out" || fail "the reader did not take the step $1"
}

# heard_released COUNT: the reader has heard Space released COUNT times.
heard_released() { [ "$(grep -cx 'key released space' "$work/reader.out")" -eq "$1" ]; }

# clicked COUNT: the fixture has written "clicked Count" COUNT times.
clicked() { [ "$(grep -c 'clicked Count' "$work/fixture.out")" -eq "$1" ]; }

step keys
xdotool key --clearmodifiers space
wait_until 5 clicked 1 || fail "Space did not click Count: $(cat "$work/fixture.out")"
wait_until 5 heard_released 1 || fail "the reader did not hear Space released"
echo "take space" >&5
step "space taken"
xdotool key --clearmodifiers space
wait_until 5 heard_released 2 || fail "the reader did not hear the taken Space released"
step clicks
clicked 1 || fail "Space clicked Count while the reader took it"
echo "click Count" >&5
echo "click Off" >&5
echo "click Hidden" >&5
echo inspect >&5
step "focus away"
wait_until 5 clicked 2 || fail "the reader's click did not click Count: $(cat "$work/fixture.out")"
xmessage -name other other </dev/null >/dev/null 2>&1 &
track $!
other=$(wait_for_window other "$kSeconds") || fail "no other window"
focus_window "$other"
wait_until 5 grep -qx "event window:deactivate Fixture" "$work/reader.out" || fail "the reader did not hear Fixture left"
step "focus back"
focus_window "$window"
wait_until 5 grep -qx "event window:activate Fixture" "$work/reader.out" || fail "the reader did not hear Fixture back"
step exception
echo "click Throw" >&5
wait_for_exit "$reader" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "the reader failed: $(cat "$work/reader.err")
$(cat "$work/reader.out")"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "the fixture's exit status $exit_status; standard error: $(cat "$work/fixture.err")"

cat >"$work/expected" <<EOF
listening
found
step keys
key pressed space
key released space
step space taken
key pressed space (taken)
key released space
step clicks
button Count at +10+10 80x30
button Off at +100+10 80x30
button Hidden at +190+10 80x30
button Throw at +280+10 80x30
a child after the last: /org/a11y/atspi/null
step focus away
event object:state-changed:focused Count 0
event window:deactivate Fixture
step focus back
event window:activate Fixture
event object:state-changed:focused Count 1
step exception
event object:state-changed:focused Count 0
event window:deactivate Fixture
event window:destroy Fixture
EOF
expect_same_file "$work/reader.out" "$work/expected" "what the reader heard and did"
printf 'clicked Count\nclicked Count\ncaught: thrown by Throw\n' >"$work/expected_out"
expect_same_file "$work/fixture.out" "$work/expected_out" "the fixture's standard output"
echo "screen_reader_fixture: screen readers cannot be told of a second window: one is already on the accessibility bus" \
    >"$work/expected_err"
expect_same_file "$work/fixture.err" "$work/expected_err" "the fixture's standard error"
echo "PASS"
