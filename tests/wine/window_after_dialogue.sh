#!/usr/bin/env bash
# The Windows program's window under Wine. While the dialogue waits for its last number there is no window;
# once the number is in, Form1 shows with the whole dialogue already written. Its outer frame is 870 x 640 at
# 192,114 and Button1 is 75 x 25 at 344,272 with the focus: the probe reads these through Win32, since
# under Wine the X window is only the client area. A screen reader, through MSAA, hears the form named Form1
# and the button named Button1 with the focus. A click on the button and the keys Space, Return, Tab
# and Escape do nothing. A close request from the window manager ends the program with 0, and so does
# Alt+F4.
# Usage: window_after_dialogue.sh PROGRAM.exe PROBE.exe TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
probe=$2
transcripts=$3
start_display
start_wine

with_crlf "$transcripts/symmetric.in" >"$work/in"
with_crlf "$transcripts/symmetric.out" >"$work/expected.out"
readonly kLayout="window 192 114 870 640
Button Button1 344 272 75 25 focused"

readonly kAccessible="form Form1
control Button1 focused"

layout_is_as_designed() { [ "$(probe_layout)" = "$kLayout" ]; }
probe_accessible() { timeout 20 wine "$probe" accessible Form1 | tr -d '\r'; }
accessible_as_designed() { [ "$(probe_accessible)" = "$kAccessible" ]; }

# expect_exit_status_0: waits for the program, which must end with 0 and have written the whole dialogue
# and nothing on standard error.
expect_exit_status_0() {
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$work/expected.out" "standard output"
    [ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
}

echo "case: the window after the dialogue, closed by the window manager"
mkfifo "$work/input"
start_program "$work/input"
exec 3>"$work/input"
# Every number but the last: the dialogue is left waiting in the matrix's last row.
head -n 8 "$work/in" >&3
printf '8 9 10 11 12 13 14 ' >&3

printf '%s\r\n' 'Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2' "Vvodi massiv razmernost'u8i8" \
    '' '' '' '' '' '' '' '' >"$work/prompts"
wait_until 10 cmp -s "$work/stdout" "$work/prompts" || expect_same_file "$work/stdout" "$work/prompts" \
    "standard output while the last number is awaited"
no_window_for Form1 2
has_ended "$pid" && fail "the program ended while its input was still open"

printf '15\r\n' >&3
wait_for_form1
expect_same_file "$work/stdout" "$work/expected.out" "standard output once the window is up"
wait_until 10 layout_is_as_designed || fail "the window's layout differs:
$(probe_layout)"
accessible_as_designed || fail "a screen reader hears the window otherwise:
$(probe_accessible 2>&1)"

wait_until 5 window_has_focus "$window" || fail "the window does not get the keyboard focus"
xdotool mousemove --window "$window" 381 284 click 1
xdotool key space Return Tab Escape
for _ in $(seq 10); do
    window_named Form1 >/dev/null || fail "the window closed on a click or a key"
    sleep 0.1
done
layout_is_as_designed || fail "the layout changed on a click or a key:
$(probe_layout)"
expect_same_file "$work/stdout" "$work/expected.out" "standard output after the click and the keys"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"

wmctrl -F -c Form1
expect_exit_status_0
exec 3>&-

echo "case: Alt+F4"
start_program "$work/in"
wait_for_form1
wait_until 5 window_has_focus "$window" || fail "the window does not get the keyboard focus"
xdotool key alt+F4
expect_exit_status_0
echo "PASS"
