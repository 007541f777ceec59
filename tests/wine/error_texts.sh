#!/usr/bin/env bash
# The Windows program's errors under Wine carry the system's own reason: with no display, the form's window
# cannot be made, and Win32 gives no reason (last error 0), which must not read "Success"; a closed pipe on
# standard output is Win32's pipe error, which the C runtime's errno calls EINVAL. Each ends the program
# with 1 after the one line on standard error.
# Usage: error_texts.sh PROGRAM.exe TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
transcripts=$2
# No case needs a display, and one needs there to be none.
unset DISPLAY
start_wine
with_crlf "$transcripts/symmetric.in" >"$work/in"

# expect_failure MESSAGE: the program ended with 1, after writing only the one line of MESSAGE on standard error.
expect_failure() {
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
    printf 'matrix-exercise: %s\r\n' "$1" >"$work/expected_stderr"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
}

echo "case: no display"
exit_status=0
timeout "$kSeconds" wine "$program" <"$work/in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
expect_failure "CreateWindowExW failed for the form 'Form1': the system gave no reason"
with_crlf "$transcripts/symmetric.out" >"$work/expected.out"
expect_same_file "$work/stdout" "$work/expected.out" "standard output"

echo "case: standard output a pipe with no reader"
# Opened for reading and writing, the pipe has a reader until that descriptor is closed; the writing one stays.
mkfifo "$work/pipe"
exec 4<>"$work/pipe" 5>"$work/pipe" 4<&-
exit_status=0
timeout "$kSeconds" wine "$program" <"$work/in" >&5 2>"$work/stderr" || exit_status=$?
exec 5>&-
# Wine reports the write as ERROR_PIPE_NOT_CONNECTED; Windows says ERROR_NO_DATA, "The pipe is being closed".
expect_failure "cannot write to standard output: Pipe not connected"
echo "PASS"
