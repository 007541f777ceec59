#!/usr/bin/env bash
# The X server dies while the window is shown: the program does not hang, says in words that the display
# is gone and exits with 1, its dialogue on standard output intact.
# Usage: x_server_lost.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
start_display
xvfb=${started_pids[0]}  # start_display starts Xvfb first

"$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
wait_for_window Form1 15 "$pid" >/dev/null || fail "the program showed no window"

# Killed outright, the server closes no connection itself and tells no client why.
kill -KILL "$xvfb"
wait_for_exit "$xvfb" 10
# Nor does it remove its socket, or its lock where it made one: removed here, this display's alone, the
# socket once no server answers there and the lock while it names our server.
display_number=${DISPLAY#:}
timeout 5 xdpyinfo >/dev/null 2>&1 || rm -f "/tmp/.X11-unix/X$display_number"
if [ "$(tr -d ' \n' <"/tmp/.X$display_number-lock" 2>/dev/null)" = "$xvfb" ]; then
    rm -f "/tmp/.X$display_number-lock"
fi
wait_for_exit "$pid" 10
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
printf "matrix-exercise: the connection to the X display '%s' was lost\n" "$DISPLAY" >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
echo "PASS"
