#!/usr/bin/env bash
# With no X display to show the window on, the dialogue still runs to its end, then the program says why
# there is no window and exits with 1; where both streams go to one file or pipe, that message starts on a line
# of its own after the rejected choice.
# Needs xprop.
# Usage: [MATRIX_RUNNER=EMULATOR] no_display.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2

# A display number nobody serves, far above the lowest free ones that Xvfb -displayfd takes in the other tests.
unused=""
for n in $(seq 900 999); do
    if ! timeout 5 xprop -display ":$n" -root >/dev/null 2>&1; then
        unused=$n
        break
    fi
done
[ -n "$unused" ] || fail "no unused display number in 900..999"

# expect_no_window DISPLAY TRANSCRIPT EXPECTED_STDERR: DISPLAY is "unset" for none.
expect_no_window() {
    local display=$1 transcript=$2 environment=(env DISPLAY="$1")
    echo "case: DISPLAY=$display, $transcript"
    [ "$display" = unset ] && environment=(env -u DISPLAY)
    printf '%s' "$3" >"$work/expected_stderr"
    exit_status=0
    timeout 15 "${environment[@]}" "${runner[@]}" "$program" <"$transcripts/$transcript.in" >"$work/stdout" 2>"$work/stderr" ||
        exit_status=$?
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/$transcript.out" "standard output"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
}

no_display_set="matrix-exercise: cannot show the window: no X display is set (DISPLAY is empty)
"
expect_no_window unset symmetric "$no_display_set"
# A rejected choice skips the key wait, and its message has no line end: it must still be written out.
expect_no_window unset choice_3 "$no_display_set"
expect_no_window ":$unused" choice_text "\
matrix-exercise: could not read the choice: not a number; it and every later value are taken as 0
matrix-exercise: cannot show the window: cannot open the X display ':$unused'
"

# Both streams into one file or one pipe, as after 2>&1: there too the message after the rejected choice starts
# on a line of its own, and the diagnostic after the prompt's line end follows it directly.
expect_one_stream() {
    echo "case: standard output and standard error into one $1"
    { head -n 1 "$transcripts/choice_text.out" && cat "$transcripts/choice_text.err" &&
        tail -n +2 "$transcripts/choice_text.out" && printf '\n%s' "$no_display_set"; } >"$work/expected"
    exit_status=0
    if [ "$1" = file ]; then
        timeout 15 env -u DISPLAY "${runner[@]}" "$program" <"$transcripts/choice_text.in" >"$work/both" 2>&1 || exit_status=$?
    else
        timeout 15 env -u DISPLAY "${runner[@]}" "$program" <"$transcripts/choice_text.in" 2>&1 | cat >"$work/both" ||
            exit_status=${PIPESTATUS[0]}
    fi
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1: $(cat "$work/both")"
    expect_same_file "$work/both" "$work/expected" "the one stream"
}

expect_one_stream file
expect_one_stream pipe
echo "PASS"
