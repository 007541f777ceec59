#!/usr/bin/env bash
# Runs PROGRAM on our standard input under a display of its own, as a user would: once its window Form1
# is up, closes it the way a user does, and exits with PROGRAM's status. Our standard output is what
# PROGRAM had written to its own by the time the window appeared; writing any more after that fails the
# run, so the dialogue must be on standard output in full before the window shows. PROGRAM's standard
# error passes through.
# Usage: run_with_display.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

readonly kSeconds=15  # the dialogue and the window each take well under a second

program=$1
start_display

"$program" <&0 >"$work/stdout" &
pid=$!
track "$pid"
if ! window=$(wait_for_window Form1 "$kSeconds" "$pid"); then
    cat "$work/stdout"
    fail "the program showed no window"
fi
cp "$work/stdout" "$work/stdout_at_window"
wmctrl -i -c "$window"
wait_for_exit "$pid" "$kSeconds"

cat "$work/stdout_at_window"
cmp -s "$work/stdout" "$work/stdout_at_window" ||
    fail "the program wrote to standard output after its window appeared:
$(tail -c +$(($(stat -c %s "$work/stdout_at_window") + 1)) "$work/stdout" | od -c)"
exit "$exit_status"
