#!/usr/bin/env bash
# The Windows program started as the desktop starts it, with no console and no terminal (wine start from a
# process of its own session, its streams /dev/null): a console window of its own opens, the dialogue
# takes what is typed into it, and Form1 follows the key. Closing the console window while Form1 is shown
# ends the program: no process and no window (such as a crash dialog) are left.
# Usage: started_from_desktop.sh PROGRAM.exe
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/wine.sh"

readonly kSeconds=30  # the console's start and the window's each take well under a second once Wine is up

start_display
start_wine
program=$(winepath -w "$1")
# The console window is titled with the program's path, here as a pattern for window_named.
console_title=$(sed 's/[][\\.*^$]/\\&/g' <<<"$program")

# `start /wait` ends when the program does.
setsid -w wine start /wait /unix "$1" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
console=$(wait_for_window "$console_title" "$kSeconds" "$pid") || fail "no console window"
xdotool windowactivate --sync "$console"
xdotool type 2
xdotool key Return
# The key wait drops keys typed before it starts, so the key is pressed until the window shows.
for _ in $(seq "$kSeconds"); do
    xdotool key x
    window_named Form1 >/dev/null && break
    sleep 1
done
window_named Form1 >/dev/null || fail "no window after the dialogue"

wmctrl -i -c "$console"
wait_until "$kSeconds" has_ended "$pid" || fail "the program still runs after its console was closed"
untrack "$pid"
wait_until 10 test -z "$(wmctrl -l)" || fail "windows left: $(wmctrl -l)"
echo "PASS"
