#!/usr/bin/env bash
# The Windows program's form under Wine, minimised and restored through the window manager, twice: each
# time Button1 has the keyboard focus again, as the probe reads it through Win32, and the window has the
# X focus.
# Usage: focus_after_restore.sh PROGRAM.exe PROBE.exe TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
probe=$2
transcripts=$3
start_display
start_wine

button_focused() { probe_layout | grep -qx 'Button Button1 344 272 75 25 focused'; }
minimised() { xprop -id "$window" WM_STATE | grep -q 'Iconic'; }

with_crlf "$transcripts/symmetric.in" >"$work/in"
start_program "$work/in"
wait_for_form1
wait_until 10 button_focused || fail "Button1 has no focus at the start:
$(probe_layout)"

for round in 1 2; do
    echo "case: minimised and restored, round $round"
    xdotool windowminimize "$window"
    wait_until 10 minimised || fail "the window was not minimised"
    wmctrl -i -a "$window"
    wait_until 10 window_has_focus "$window" || fail "the restored window has no focus"
    wait_until 5 button_focused || fail "Button1 has no focus after the restore:
$(probe_layout)"
done

wmctrl -i -c "$window"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
echo "PASS"
