#!/usr/bin/env bash
# The Windows program started as the desktop starts it, with no console and no terminal (wine start from a
# process of its own session, its streams /dev/null): a console window of its own opens, the dialogue
# takes what is typed into it, and Form1 follows the key. Closing the console window while Form1 is shown
# ends the program: no process and no window (such as a crash dialog) are left. Ctrl-Break at the key wait
# is a break, not the key: the program ends with STATUS_CONTROL_C_EXIT and shows no window.
# Usage: started_from_desktop.sh PROGRAM.exe
set -euo pipefail
source "$(dirname "$0")/wine.sh"

start_display
start_wine
# The console window is titled with the program's path, here as a pattern for window_named.
console_title=$(winepath -w "$1" | sed 's/[][\\.*^$]/\\&/g')

# start_from_desktop: starts the program, types the choice 2 into its console window; sets pid and console.
# `start /wait` ends when the program does, with its exit status.
start_from_desktop() {
    setsid -w wine start /wait /unix "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    track "$pid"
    console=$(wait_for_window "$console_title" "$kSeconds" "$pid") || fail "no console window"
    focus_window "$console"
    xdotool type 2
    xdotool key Return
}

# press_until KEY CONDITION...: the key wait drops keys typed before it starts, so KEY is pressed in the
# console window every second until CONDITION holds; fails if it does not within the bound.
press_until() {
    local key=$1
    shift
    for _ in $(seq "$kSeconds"); do
        xdotool windowactivate --sync "$console" key "$key" 2>/dev/null || true
        "$@" >/dev/null 2>&1 && return 0
        sleep 1
    done
    return 1
}

echo "case: the console window closed while Form1 is shown"
start_from_desktop "$1"
press_until x window_named Form1 || fail "no window after the dialogue"
wmctrl -i -c "$console"
wait_until "$kSeconds" has_ended "$pid" || fail "the program still runs after its console was closed"
untrack "$pid"
wait_until 10 test -z "$(wmctrl -l)" || fail "windows left: $(wmctrl -l)"

echo "case: Ctrl-Break at the key wait"
start_from_desktop "$1"
press_until ctrl+Break has_ended "$pid" || fail "the program still runs after Ctrl-Break"
wait_for_exit "$pid" 10
# The low byte of STATUS_CONTROL_C_EXIT, 0xC000013A, as Wine passes a status on.
[ "$exit_status" -eq $((0x3A)) ] || fail "exit status $exit_status, expected $((0x3A))"
[ -z "$(wmctrl -l)" ] || fail "windows left: $(wmctrl -l)"
echo "PASS"
