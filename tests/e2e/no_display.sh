#!/usr/bin/env bash
# With no X display to show the window on, the dialogue still runs to its end, then the program says why
# there is no window and exits with 1.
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
echo "PASS"
