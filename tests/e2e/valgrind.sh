#!/usr/bin/env bash
# The program under valgrind's memcheck, through a whole dialogue, its window and a close request: no
# invalid read or write, no use of an uninitialised value, and no block lost, apart from the system
# libraries' own losses that SUPPRESSIONS names. The back-end module the program loads is checked too; it
# stays loaded until the program exits, so a report names the module's functions.
# Needs valgrind; the sanitized build cannot run under it.
# Usage: valgrind.sh PROGRAM TRANSCRIPT_FOLDER SUPPRESSIONS
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

readonly kSeconds=60  # memcheck runs the program many times slower; the whole run still takes a few seconds

program=$1
transcripts=$2
suppressions=$3
start_display

# Origins are tracked so that a report of an uninitialised value says where the value came from.
valgrind --log-file="$work/valgrind.log" --error-exitcode=99 --track-origins=yes --num-callers=30 \
    --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --suppressions="$suppressions" \
    "$program" <"$transcripts/all_minus_one.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "the program showed no window: $(cat "$work/valgrind.log")"
wmctrl -i -c "$window"
wait_for_exit "$pid" "$kSeconds"

[ "$exit_status" -eq 0 ] || fail "exit status $exit_status (99: memcheck found errors); memcheck's report:
$(cat "$work/valgrind.log")
standard error: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/all_minus_one.out" "standard output"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
echo "PASS"
