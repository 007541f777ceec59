#!/usr/bin/env bash
# --help and --version, alone or among other arguments: the usage (its first line, and where the manual is)
# or the name and version on standard output, nothing on standard error, status 0, with no dialogue and no
# window, whatever standard input holds and though a display is there. Any other argument is ignored: the
# dialogue runs and the window shows. A standard output that cannot be written gives status 1 and the reason.
# Usage: command_line.sh PROGRAM TRANSCRIPT_FOLDER VERSION
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
version=$3
start_display

# answers EXPECTED_FILE ARGUMENT...: the program's answer, standard input a whole dialogue's.
answers() {
    local expected=$1
    shift
    echo "case: $*"
    exit_status=0
    timeout 15 "${runner[@]}" "$program" "$@" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" ||
        exit_status=$?
    [ "$exit_status" -eq 0 ] || fail "$*: exit status $exit_status; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$*: unexpected standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$expected" "$*: standard output"
}

printf 'matrix-exercise %s\n' "$version" >"$work/version"
answers "$work/version" --version
answers "$work/version" some-file --version --help

"${runner[@]}" "$program" --help >"$work/usage"
head -n 1 "$work/usage" | grep -qxF "Usage: matrix-exercise" || fail "the usage starts with $(head -n 1 "$work/usage")"
tail -n 1 "$work/usage" | grep -qF "Its manual: man matrix-exercise" || fail "the usage ends with $(tail -n 1 "$work/usage")"
answers "$work/usage" --help
answers "$work/usage" --help --version

echo "case: other arguments ignored"
"${runner[@]}" "$program" --helpx /? -h <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 15 "$pid") || fail "the program showed no window; standard error: $(cat "$work/stderr")"
wmctrl -i -c "$window"
wait_for_exit "$pid" 15
[ "$exit_status" -eq 0 ] || fail "other arguments: exit status $exit_status; standard error: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "other arguments: standard output"

echo "case: standard output full"
exit_status=0
"${runner[@]}" "$program" --version >/dev/full 2>"$work/stderr" || exit_status=$?
[ "$exit_status" -eq 1 ] || fail "standard output full: exit status $exit_status"
echo "matrix-exercise: cannot write to standard output: No space left on device" >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard output full: standard error"
echo "PASS"
