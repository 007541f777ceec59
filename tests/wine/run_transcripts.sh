#!/usr/bin/env bash
# Runs the Windows build under Wine on every transcript in a folder. For each <case>.in, fed with CRLF line
# ends, the program's standard output must be <case>.out with CRLF line ends, its standard error <case>.err
# (or nothing), and its exit status 0. The main window the program shows after the dialogue is closed as a
# user would close it. Wine gets a fresh prefix, booted once, and an X display of its own; both go at the end.
#
# Needs wine, Xvfb, openbox and wmctrl.
# Usage: run_transcripts.sh PROGRAM.exe TRANSCRIPT_FOLDER
set -uo pipefail

readonly kCaseSeconds=30    # one run of the program; it takes a second or two
readonly kBootSeconds=300   # booting a fresh prefix takes up to a minute

program=$1
transcripts=$2

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
# No dialogs offering to install .NET or the HTML engine, and no menu entries written into $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb_pid=""
openbox_pid=""

# Stops a process this script started: politely, then for good if it lingers.
stop() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
}

cleanup() {
    if [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k 2>/dev/null
    fi
    [ -n "$openbox_pid" ] && stop "$openbox_pid"
    [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail_setup() {
    echo "wine transcripts: $1" >&2
    exit 1
}

# Succeeds once `command` succeeds, trying every tenth of a second for at most `seconds`.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display itself and writes its number once clients can connect.
start_display() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 30 test -s "$work/display" || fail_setup "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    # A window manager, so that windows can be closed the way a user closes them.
    openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_until 30 wmctrl -m >/dev/null || fail_setup "openbox did not start: $(cat "$work/openbox.log")"
}

# A wineserver that stays up for the whole run saves each case Wine's start-up.
boot_prefix() {
    mkdir "$WINEPREFIX"
    timeout 30 wineserver -p || fail_setup "wineserver did not start"
    timeout "$kBootSeconds" wineboot --init >"$work/wineboot.log" 2>&1 ||
        fail_setup "wineboot failed: $(cat "$work/wineboot.log")"
}

# Closes every window on the display for as long as the program runs: the program's only window is its main
# form, shown once the dialogue has ended.
close_windows_until_exit() {
    local pid=$1
    while kill -0 "$pid" 2>/dev/null; do
        for window in $(wmctrl -l 2>/dev/null | cut -d' ' -f1); do
            wmctrl -i -c "$window" 2>/dev/null
        done
        sleep 0.2
    done
}

with_crlf() { sed -z 's/\n/\r\n/g' "$1"; }

# Compares one stream's bytes with the transcript's, and shows the difference, line ends visible (^M$ is CRLF).
check_stream() {
    local name=$1 expected=$2 actual=$3
    cmp -s "$expected" "$actual" && return 0
    echo "  $name differs:"
    diff -u --label expected --label actual <(cat -A "$expected") <(cat -A "$actual") | sed 's/^/    /'
    return 1
}

# Runs one case; returns 0 when it passes, 2 when the program did not finish in time, 1 on any other failure.
run_case() {
    local case=$1
    with_crlf "$case.in" >"$work/in"
    with_crlf "$case.out" >"$work/expected.out"
    if [ -f "$case.err" ]; then with_crlf "$case.err"; fi >"$work/expected.err"

    timeout "$kCaseSeconds" wine "$program" <"$work/in" >"$work/out" 2>"$work/err" &
    local pid=$!
    close_windows_until_exit "$pid"
    wait "$pid"
    local status=$?

    local passed=true
    if [ "$status" -ne 0 ]; then
        echo "  exit status $status, expected 0 (124: did not finish within $kCaseSeconds s)"
        passed=false
    fi
    check_stream "standard output" "$work/expected.out" "$work/out" || passed=false
    check_stream "standard error" "$work/expected.err" "$work/err" || passed=false
    [ "$status" -eq 124 ] && return 2
    $passed
}

main() {
    [ -f "$program" ] || fail_setup "no program at $program"
    local cases=("$transcripts"/*.in)
    [ -f "${cases[0]}" ] || fail_setup "no transcripts (*.in) in $transcripts"

    start_display
    boot_prefix

    local failed=0
    for input in "${cases[@]}"; do
        local case=${input%.in}
        run_case "$case"
        local result=$?
        if [ "$result" -eq 0 ]; then
            echo "ok      $(basename "$case")"
            continue
        fi
        echo "FAILED  $(basename "$case")"
        failed=$((failed + 1))
        # A program that hangs once will hang on every case; waiting out each one tells nothing more.
        [ "$result" -eq 2 ] && break
    done
    echo "$failed of ${#cases[@]} transcripts failed"
    [ "$failed" -eq 0 ]
}

main
