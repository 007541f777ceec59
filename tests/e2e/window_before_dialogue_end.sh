#!/usr/bin/env bash
# While the dialogue waits for its input, the program has shown no window and has not even connected to
# the X display; the window comes once the last number is in.
# Usage: window_before_dialogue_end.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
start_display

mkfifo "$work/input"
"$program" <"$work/input" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
exec 3>"$work/input"
# Every number but the last: the dialogue is left waiting in the matrix's last row.
printf '1\n' >&3
printf '%s ' $(seq 63) >&3

printf '%s\n' 'Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2' "Vvodi massiv razmernost'u8i8" \
    '' '' '' '' '' '' '' '' >"$work/prompts"
wait_until 10 cmp -s "$work/stdout" "$work/prompts" || expect_same_file "$work/stdout" "$work/prompts" \
    "standard output while the last number is awaited"
no_window_for Form1 2
has_ended "$pid" && fail "the program ended while its input was still open"
has_socket "$pid" && fail "the program connected to the X display while the dialogue was waiting for input"
[ -z "$(xdotool search --class matrix-exercise 2>/dev/null)" ] || fail "a matrix-exercise window exists already"

printf '64\n' >&3
window=$(wait_for_window Form1 15 "$pid") || fail "the program showed no window"
has_socket "$pid" || fail "the window is up, yet the socket check finds no connection"
wmctrl -i -c "$window"
wait_for_exit "$pid" 15
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
echo "PASS"
