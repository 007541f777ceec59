#!/usr/bin/env bash
# The program with almost no file descriptors to open: at a limit of 4, its standard streams and its X
# connection take all there are, which leaves none to open a font with. The dialogue still runs to its end,
# then the program says why there is no window, in words of its own and nothing else, and exits with 1.
# Not for the sanitized build, whose own checks need descriptors too.
# Usage: descriptors_used_up.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
start_display

# Only the standard streams are passed on: no descriptor this script holds takes one of the 4.
exit_status=0
(
    for fd in $(ls "/proc/$BASHPID/fd"); do
        [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
    ulimit -n 4
    exec timeout 15 "$program"
) <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
echo "matrix-exercise: cannot show the window: no file descriptor is left to open a font with: Too many open files" \
    >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
echo "PASS"
