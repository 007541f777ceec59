#!/usr/bin/env bash
# The program under valgrind's memcheck, through a whole dialogue, its window and a close request: no
# invalid read or write, no use of an uninitialised value, and no block lost, apart from the system
# libraries' own losses that SUPPRESSIONS names. Once with no bus, and once with the accessibility bus and a
# screen reader that finds the window, asks what it shows, clicks its button and hears it close. The modules
# the program loads are checked too; they stay loaded until the program exits, so a report names their
# functions.
# Needs valgrind, and for the reader dbus, at-spi2-core and python3-pyatspi; the sanitized build cannot run
# under memcheck.
# Usage: valgrind.sh PROGRAM TRANSCRIPT_FOLDER SUPPRESSIONS
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

readonly kSeconds=60  # memcheck runs the program many times slower; each case still takes several seconds

program=$1
transcripts=$2
suppressions=$3
start_display

# run_case WHAT [READER_OPTION ...]: the program under memcheck; with a reader's options, that reader starts
# once the window is up. Origins are tracked so that a report of an uninitialised value says where the value
# came from.
run_case() {
    local what=$1
    shift
    echo "case: $what"
    valgrind --log-file="$work/valgrind.log" --error-exitcode=99 --track-origins=yes --num-callers=30 \
        --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
        --suppressions="$suppressions" \
        "$program" <"$transcripts/all_minus_one.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "$what: the program showed no window: $(cat "$work/valgrind.log")"
    if [ $# -gt 0 ]; then
        /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$kSeconds" "$@" >"$work/reader.out" 2>"$work/reader.err" &
        reader=$!
        track "$reader"
        wait_until "$kSeconds" grep -qx inspected "$work/reader.out" ||
            fail "$what: the reader found no active Form1 with Button1 focused: $(cat "$work/reader.err")"
    fi
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "$what: exit status $exit_status (99: memcheck found errors); memcheck's report:
$(cat "$work/valgrind.log")
standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/all_minus_one.out" "$what: standard output"
    [ ! -s "$work/stderr" ] || fail "$what: unexpected standard error: $(cat "$work/stderr")"
    if [ $# -gt 0 ]; then
        wait_for_exit "$reader" "$kSeconds"
        [ "$exit_status" -eq 0 ] || fail "$what: the reader failed: $(cat "$work/reader.err")"
    fi
}

run_case "no bus"
source "$(dirname "$0")/accessibility_bus.sh"
start_accessibility_bus
run_case "a screen reader attached" --after
echo "PASS"
