#!/usr/bin/env bash
# The Windows program's form on small screens, as Windows places it: in Wine's virtual desktop, where Wine
# draws the frames and no X window manager keeps a window on the screen. The form's frame, as the probe reads
# it through Win32, fits the screen's work area, its button where the form puts it; a click on the title bar's
# close button ends the program. Where the form fits, it opens as laid out. A screenshot of each desktop
# (work-area-CASE.png) is kept in SCREENSHOT_FOLDER for a human to look at.
# Usage: work_area.sh PROGRAM.exe PROBE.exe TRANSCRIPT_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
probe=$2
transcripts=$3
screenshots=$4
mkdir -p "$screenshots"
start_display 2048x1536
start_wine
with_crlf "$transcripts/symmetric.in" >"$work/in"
with_crlf "$transcripts/symmetric.out" >"$work/expected.out"
timeout 30 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null ||
    fail "cannot turn Wine's virtual desktop on"

# use_screen SIZE DPI: the virtual desktop's size and the system's density, which the wineserver reads when it
# starts.
use_screen() {
    timeout 30 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$1" /f >/dev/null &&
        timeout 30 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null ||
        fail "cannot set the screen to $1 at $2 pixels per inch"
    timeout 30 wineserver -k
    timeout 30 wineserver -w
    timeout 30 wineserver -p
}

# laid_out EXPECTED: the probe reads the form's layout as EXPECTED; inside the virtual desktop Form1 has no X
# window of its own. The form shows before its button takes the focus, so a first reading may lack "focused".
laid_out() { layout=$(probe_layout) && [ "$layout" = "$1" ]; }

# expect_fitted NAME SIZE DPI FRAME BUTTON: on a screen of SIZE at DPI, the probe reads Form1's frame as FRAME
# ("LEFT TOP WIDTH HEIGHT") and Button1's box as BUTTON ("LEFT TOP WIDTH HEIGHT"); then a click at the close
# button, at the title bar's right end, ends the program with status 0.
expect_fitted() {
    local left top width height desktop inset=$((12 * $3 / 96)) expected="window $4"$'\n'"Button Button1 $5 focused"
    use_screen "$2" "$3"
    start_program "$work/in"
    layout=""
    wait_until "$kSeconds" laid_out "$expected" || fail "$1: the layout differs (empty: no form):
$layout"
    desktop=$(xdotool search --name 'Wine desktop$' | head -1) || fail "$1: no virtual desktop"
    import -window "$desktop" "$screenshots/work-area-$1.png"
    read -r left top width _ <<<"$4"
    xdotool mousemove --window "$desktop" $((left + width - inset)) $((top + inset)) click 1
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "$1: exit status $exit_status; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$work/expected.out" "$1: standard output"
}

echo "case: 800 x 480, the Raspberry Pi's touch display: the frame shrunk to the screen"
expect_fitted 800x480 800x480 96 "0 0 800 480" "344 272 75 25"

echo "case: 1280 x 800 at 144 dpi: the frame of 1305 x 960 shrunk, the button as large as at 144 dpi"
expect_fitted 1280x800-144dpi 1280x800 144 "0 0 1280 800" "516 408 113 38"

echo "case: 1024 x 768: too wide only, moved left"
expect_fitted 1024x768 1024x768 96 "154 114 870 640" "344 272 75 25"

echo "case: 1920 x 1080: as laid out"
expect_fitted 1920x1080 1920x1080 96 "192 114 870 640" "344 272 75 25"
echo "PASS"
