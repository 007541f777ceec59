#!/usr/bin/env bash
# The Windows program under Wine with standard input that ends before the dialogue does: empty (/dev/null),
# closed, or a pipe with text where the choice belongs. The dialogue runs to its end as its transcript says,
# with CRLF line ends and the one-line diagnostic on standard error (with the reason a read failed, if it
# did), without waiting for more; then the window shows, the only one on the display (no console was
# opened), and closing it ends the program with 0.
# Usage: input_ends_early.sh PROGRAM.exe TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
transcripts=$2
start_display
start_wine

# The titles of the windows the window manager manages.
window_titles() { wmctrl -l | awk '{ $1 = $2 = $3 = ""; sub(/^ +/, ""); print }'; }

# start_on STDIN: starts the program; sets pid. STDIN is "empty" (/dev/null), "closed", or "text" (a pipe
# that carries a line with no number).
start_on() {
    case $1 in
    empty) start_program /dev/null ;;
    # Wine then gives the program, as its standard input, the first file it opens itself: the working
    # directory. Reading it fails, which the dialogue reports with Win32's reason (errno would say EINVAL).
    closed) start_program ;;
    text) start_program <(printf 'abc\r\n') ;;
    esac
}

# expect_ends_early STDIN TRANSCRIPT [DIAGNOSTIC]: DIAGNOSTIC, if given, is the line on standard error in place
# of the transcript's.
expect_ends_early() {
    echo "case: standard input $1"
    with_crlf "$transcripts/$2.out" >"$work/expected.out"
    if [ $# -eq 3 ]; then
        printf '%s\r\n' "$3" >"$work/expected.err"
    else
        with_crlf "$transcripts/$2.err" >"$work/expected.err"
    fi
    start_on "$1"
    local window
    wait_for_form1
    [ "$(window_titles)" = Form1 ] || fail "windows besides Form1: $(window_titles)"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$work/expected.out" "standard output"
    expect_same_file "$work/stderr" "$work/expected.err" "standard error"
}

expect_ends_early empty choice_empty
expect_ends_early closed choice_empty \
    "matrix-exercise: could not read the choice: standard input: Invalid function; it and every later value are taken as 0"
expect_ends_early text choice_text
echo "PASS"
