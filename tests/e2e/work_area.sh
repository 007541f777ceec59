#!/usr/bin/env bash
# The window on small screens: it fits the work area with the window manager's frame, its title bar and close
# button on the screen, and closes by a click on that button; its button stays where the form puts it. Where
# the form fits, it opens as laid out. Each case has a screen of its own; openbox's frame has sides of 1, a
# title bar of 20 and a bottom of 5. A screenshot of each (work-area-CASE.png) is kept in SCREENSHOT_FOLDER
# for a human to look at. Needs also xrdb, xwininfo, xprop and ImageMagick's import and convert.
# Usage: work_area.sh PROGRAM TRANSCRIPT_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
screenshots=$3
mkdir -p "$screenshots"

# A case's display ends before the next one starts, the window manager before its X server.
end_display() {
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        stop_process "${started_pids[i]}"
    done
    started_pids=()
    rm -rf "$work/display" "$work/openbox_running" "$work/openbox"
}

# show NAME SIZE XFT_DPI [PANEL_HEIGHT]: runs the program on a screen of SIZE with that Xft.dpi and, with a
# panel's height, openbox's margin of that height at the top, where a panel would be; sets geometry, frame
# (left right top bottom) and button from its window, whose screenshot it keeps.
show() {
    if [ -n "${4:-}" ]; then
        mkdir -p "$work/openbox"
        sed "s#<top>0</top>#<top>$4</top>#" /etc/xdg/openbox/rc.xml >"$work/openbox/rc.xml"
    fi
    start_display "$2"
    xrdb -nocpp -merge <<<"Xft.dpi: $3"
    "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "$1: the program showed no window"
    known_frame() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q ' = '; }
    wait_until 10 known_frame || fail "$1: openbox set no frame on the window"
    frame=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.* = //; s/,//g')
    drawn() { import -window "$window" "$work/window.png" && button=$(content_box "$work/window.png") &&
        [ "${button%% *}" -gt 10 ]; }
    wait_until 10 drawn || fail "$1: no button in the window"
    geometry=$(xwininfo -id "$window")
    import -window root "$screenshots/work-area-$1.png"
}

# expect_client NAME LEFT TOP WIDTH HEIGHT BUTTON: the client area on the screen, and the button's box in it
# as "W H LEFT TOP".
expect_client() {
    for line in "Absolute upper-left X:  $2" "Absolute upper-left Y:  $3" "Width: $4" "Height: $5"; do
        grep -qxF "  $line" <<<"$geometry" || fail "$1: xwininfo lacks '$line':
$geometry"
    done
    [ "$button" = "$6" ] || fail "$1: the button is at '$button' (W H LEFT TOP), expected '$6'"
}

# closed_by_its_close_button NAME: a click on the frame's close button, at the title bar's right end, ends the
# program with status 0 and its dialogue's output.
closed_by_its_close_button() {
    local left right top bottom x y width
    read -r left right top bottom <<<"$frame"
    x=$(sed -n 's/^  Absolute upper-left X:  //p' <<<"$geometry")
    y=$(sed -n 's/^  Absolute upper-left Y:  //p' <<<"$geometry")
    width=$(sed -n 's/^  Width: //p' <<<"$geometry")
    xdotool mousemove $((x + width + right - 11)) $((y - top + 10)) click 1
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "$1: exit status $exit_status; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "$1: standard output"
    [ ! -s "$work/stderr" ] || fail "$1: unexpected standard error: $(cat "$work/stderr")"
    end_display
}

echo "case: 800 x 480, the Raspberry Pi's touch display: shrunk to the screen less the frame"
show 800x480 800x480 96
expect_client 800x480 1 20 798 455 "75 25 344 272"
closed_by_its_close_button 800x480

echo "case: 1280 x 800 at 144 dpi: the form of 1305 x 960 shrunk, its button as large as at 144 dpi"
show 1280x800-144dpi 1280x800 144
expect_client 1280x800-144dpi 1 20 1278 775 "113 38 516 408"
closed_by_its_close_button 1280x800-144dpi

echo "case: 1280 x 800 at 144 dpi with a panel of 30 at the top: the title bar below it"
show 1280x800-144dpi-panel 1280x800 144 30
expect_client 1280x800-144dpi-panel 1 50 1278 745 "113 38 516 408"
closed_by_its_close_button 1280x800-144dpi-panel

echo "case: 1920 x 1080: as laid out"
show 1920x1080 1920x1080 96
expect_client 1920x1080 192 114 870 640 "75 25 344 272"
closed_by_its_close_button 1920x1080

echo "case: 1024 x 768: too wide by the frame's side only, moved left by 39, not shrunk"
show 1024x768 1024x768 96
expect_client 1024x768 153 114 870 640 "75 25 344 272"
closed_by_its_close_button 1024x768
echo "PASS"
