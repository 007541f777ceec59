#!/usr/bin/env bash
# The Windows program on a screen of 144 pixels per inch (Wine's LogPixels): its frame is 1305 x 960 at
# 192,114 and Button1 113 x 38 at 516,408, read through Win32 by the probe, and the window manager gets its
# small and large icons at 24 and 48 pixels (16 and 32 at 96); in a screenshot of the client area the button
# is there, with its label half as high again as at 96 and centred on it. Then the form, run by the probe
# with the program's back end, is told that it moved to a monitor of 192: it takes the frame it is given and
# scales its button and font to 150 x 50 at 688,544 and a height of 22, and its icons to 32 and 64.
# Screenshots at 96 and 144 (density-96.png, density-144.png) are kept in SCREENSHOT_FOLDER.
# Usage: screen_density.sh PROGRAM.exe PROBE.exe TRANSCRIPT_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

program=$1
probe=$2
transcripts=$3
screenshots=$4
mkdir -p "$screenshots"
# Room for the form at 144 pixels per inch, where the window manager keeps it.
start_display 2048x1536
start_wine
with_crlf "$transcripts/symmetric.in" >"$work/in"
with_crlf "$transcripts/symmetric.out" >"$work/expected.out"

# use_log_pixels DPI: the system's density, which the wineserver reads when it starts.
use_log_pixels() {
    timeout 30 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null ||
        fail "cannot set LogPixels to $1"
    timeout 30 wineserver -k
    timeout 30 wineserver -w
    timeout 30 wineserver -p
}

# show DPI: runs the program to its window and sets layout (from the probe), button and label (from a
# screenshot of the client area, kept as density-DPI.png); then closes the window.
show() {
    local screenshot=$screenshots/density-$1.png
    start_program "$work/in"
    wait_for_form1
    drawn() { import -window "$window" "$screenshot" && button=$(content_box "$screenshot") &&
        label=$(label_box "$screenshot" "$button") && [ "${label%% *}" -gt 10 ]; }
    wait_until 10 drawn || fail "$1: no button with a label in $screenshot"
    layout=$(probe_layout)
    icons=$(window_icons "$window")
    wmctrl -F -c Form1
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "$1: exit status $exit_status; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$work/expected.out" "$1: standard output"
    [ ! -s "$work/stderr" ] || fail "$1: unexpected standard error: $(cat "$work/stderr")"
}

# window_icons WINDOW: the widths of the icons Wine gives the X window for the window manager, the small
# one's and the large one's, as "icons SMALL LARGE".
window_icons() {
    echo "icons" $(xprop -id "$1" _NET_WM_ICON | sed -n -E 's/.*Icon \(([0-9]+) x [0-9]+\):.*/\1/p' | sort -n)
}

# expect_shown_at DPI FRAME BUTTON ICONS: at DPI, the probe reads Form1's frame as FRAME ("WIDTH HEIGHT", at
# 192,114), Button1's box as BUTTON ("WIDTH HEIGHT LEFT TOP") and the widths of its small and large icons as
# ICONS, where the screenshot shows the button, with its label centred on it. The label's height at 96 is measured, and at another density it is that, scaled.
expect_shown_at() {
    local dpi=$1 width height left top
    read -r width height left top <<<"$3"
    use_log_pixels "$dpi"
    show "$dpi"
    [ "$layout" = "window 192 114 $2"$'\n'"Button Button1 $left $top $width $height focused" ] ||
        fail "$dpi: the layout differs:
$layout"
    [ "$icons" = "icons $4" ] || fail "$dpi: the window's icons are '$icons', expected 'icons $4'"
    [ "$button" = "$3" ] || fail "$dpi: the button's box in the screenshot is '$button'"
    if [ "$dpi" = 96 ]; then
        read -r _ label_height_at_96 _ <<<"$label"
    fi
    expect_centred_label "$dpi" "$button" "$label" $((label_height_at_96 * dpi / 96))
}

echo "case: 96 pixels per inch, as laid out"
expect_shown_at 96 "870 640" "75 25 344 272" "16 32"

echo "case: 144 pixels per inch"
expect_shown_at 144 "1305 960" "113 38 516 408" "24 48"

echo "case: moved from 144 to a monitor of 192 pixels per inch"
changes=$(timeout "$kSeconds" wine "$probe" density-change 192 | tr -d '\r') || fail "the probe failed: $changes"
expected="window 192 114 1305 960
Button Button1 516 408 113 38 focused
font -17
icons 24 48
window 100 50 1740 1280
Button Button1 688 544 150 50 focused
font -22
icons 32 64"
[ "$changes" = "$expected" ] || fail "the form before and after the change differs:
$changes"
echo "PASS"
