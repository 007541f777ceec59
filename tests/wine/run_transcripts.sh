#!/usr/bin/env bash
# Runs the Windows build under Wine on every transcript in a folder. For each <case>.in, fed with CRLF line
# ends, the program's standard output must be <case>.out with CRLF line ends, its standard error <case>.err
# (or nothing), and its exit status 0. The main window the program shows after the dialogue is closed as a
# user would close it.
# Usage: run_transcripts.sh PROGRAM.exe TRANSCRIPT_FOLDER
set -uo pipefail
source "$(dirname "$0")/wine.sh"

readonly kCaseSeconds=30  # one run of the program; it takes a second or two

program=$1
transcripts=$2

# Compares one stream's bytes with the transcript's, and shows the difference, line ends visible (^M$ is CRLF).
check_stream() {
    local name=$1 expected=$2 actual=$3
    cmp -s "$expected" "$actual" && return 0
    echo "  $name differs:"
    diff -u --label expected --label actual <(cat -A "$expected") <(cat -A "$actual") | sed 's/^/    /'
    return 1
}

# Runs one case, and succeeds when it passes. A program that hangs fails the whole run: it would hang on every
# case, and waiting out each one tells nothing more.
run_case() {
    local case=$1
    with_crlf "$case.in" >"$work/in"
    with_crlf "$case.out" >"$work/expected.out"
    if [ -f "$case.err" ]; then with_crlf "$case.err"; fi >"$work/expected.err"

    wine "$program" <"$work/in" >"$work/out" 2>"$work/err" &
    local pid=$! window
    track "$pid"
    if window=$(wait_for_window Form1 "$kCaseSeconds" "$pid"); then
        wmctrl -i -c "$window"
    fi
    wait_for_exit "$pid" "$kCaseSeconds"

    local passed=true
    if [ "$exit_status" -ne 0 ]; then
        echo "  exit status $exit_status, expected 0"
        passed=false
    fi
    check_stream "standard output" "$work/expected.out" "$work/out" || passed=false
    check_stream "standard error" "$work/expected.err" "$work/err" || passed=false
    $passed
}

main() {
    [ -f "$program" ] || fail "no program at $program"
    local cases=("$transcripts"/*.in)
    [ -f "${cases[0]}" ] || fail "no transcripts (*.in) in $transcripts"

    start_display
    start_wine

    local failed=0
    for input in "${cases[@]}"; do
        local case=${input%.in}
        echo "case: $(basename "$case")"
        if ! run_case "$case"; then
            echo "  FAILED"
            failed=$((failed + 1))
        fi
    done
    echo "$failed of ${#cases[@]} transcripts failed"
    [ "$failed" -eq 0 ]
}

main
