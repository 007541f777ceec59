#!/usr/bin/env bash
# The Windows program's errors under Wine carry the system's own reason: with no display, the form's window
# cannot be made, and Win32 gives no reason (last error 0), which must not read "Success"; a closed pipe on
# standard output is Win32's pipe error, which the C runtime's errno calls EINVAL. Each ends the program
# with 1 after the one line on standard error. In Russian, as on a Russian Windows (its console's code page
# 866), the message and the reason are Russian, readable on the console, which gets them as text, and UTF-8 on
# a standard error that is redirected to a file.
# Needs also tmux, and localedef with Debian's locale sources (locales).
# Usage: error_texts.sh PROGRAM.exe TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../tmux.sh"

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

echo "case: the reason in Russian, redirected and on a console"
# Wine takes its language and its console's code page from the locale, which is built here, in the scratch
# folder, as the machine may lack it.
build_locales ru_RU.UTF-8
russian=(env LC_ALL= LOCPATH="$work/locale" LANG=ru_RU.UTF-8)
# tmux shows the pane's UTF-8 only to a client in a UTF-8 locale.
export LC_ALL=C.UTF-8
# closed_pipe.sh PIPE PROGRAM INPUT: the program, with standard output a pipe with no reader, as above.
cat >"$work/closed_pipe.sh" <<'SCRIPT'
exec 4<>"$1" 5>"$1" 4<&-
wine "$2" <"$3" >&5
SCRIPT
exit_status=0
timeout "$kSeconds" "${russian[@]}" bash "$work/closed_pipe.sh" "$work/pipe" "$program" "$work/in" 2>"$work/stderr" ||
    exit_status=$?
[ "$exit_status" -eq 1 ] || fail "in Russian: exit status $exit_status; standard error: $(cat "$work/stderr")"
reason=$(tr -d '\r' <"$work/stderr")
# The program's own words from its Russian catalogue, the system's from Windows.
grep -qP '^matrix-exercise: не удаётся писать в стандартный вывод: .*\p{Cyrillic}' <<<"$reason" ||
    fail "in Russian, the redirected standard error is not the message in UTF-8: $(od -c "$work/stderr" | head)"
at_exit stop_tmux
in_tmux -f /dev/null new-session -d -s russian -x 200 -y 10 "${russian[@]}" \
    sh -c 'bash "$0" "$1" "$2" "$3"; echo "ended with $?"; sleep 60' "$work/closed_pipe.sh" "$work/pipe" "$program" "$work/in"
ended() { screen_of russian | grep -q "^ended with"; }
wait_until "$kSeconds" ended || fail "in Russian, the program on a console did not end: $(screen_of russian)"
[ "$(written_lines_of russian)" = "$reason"$'\n'"ended with 1" ] ||
    fail "in Russian, the console shows, where '$reason' was expected:
$(screen_of russian)"
echo "PASS"
