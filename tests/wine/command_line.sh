#!/usr/bin/env bash
# The Windows program under Wine answers /?, --help and --version, alone or among other arguments: the usage
# (its first line, and where the manual is) or the name and version on standard output, with CRLF line ends,
# nothing on standard error and status 0, without the dialogue and without a window (there is no display to
# show one on).
# Usage: command_line.sh PROGRAM.exe TRANSCRIPT_FOLDER VERSION
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
transcripts=$2
version=$3
unset DISPLAY
start_wine
with_crlf "$transcripts/symmetric.in" >"$work/in"

# answers EXPECTED_FILE ARGUMENT...: the program's answer, standard input a whole dialogue's.
answers() {
    local expected=$1
    shift
    echo "case: $*"
    exit_status=0
    timeout "$kSeconds" wine "$program" "$@" <"$work/in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
    [ "$exit_status" -eq 0 ] || fail "$*: exit status $exit_status; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$*: unexpected standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$expected" "$*: standard output"
}

printf 'matrix-exercise %s\r\n' "$version" >"$work/version"
answers "$work/version" --version
answers "$work/version" some-file --version /?

timeout "$kSeconds" wine "$program" /? >"$work/usage"
head -n 1 "$work/usage" | grep -qxF $'Usage: matrix-exercise\r' || fail "the usage starts with $(head -n 1 "$work/usage")"
tail -n 1 "$work/usage" | grep -qF $'Its manual: README.txt, beside the program.\r' ||
    fail "the usage ends with $(tail -n 1 "$work/usage")"
answers "$work/usage" --help
answers "$work/usage" /? --version
echo "PASS"
