#!/usr/bin/env bash
# The window on screens of other densities, as a desktop sets them in the Xft.dpi resource. Without it, or
# with a value that is not a density from 48 to 480, the form is as laid out at 96 pixels per inch: 870 x 640
# with Button1 75 x 25 at 344,272. At 48, 120, 144 and 192, the form's size, the button's place and size and the
# label's height grow with the density, the label stays centred on the button, and the form's place stays.
# A screenshot of each (density-VALUE.png) is kept in SCREENSHOT_FOLDER for a human to look at.
# Needs also xrdb, xwininfo and ImageMagick's import and convert.
# Usage: screen_density.sh PROGRAM TRANSCRIPT_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
screenshots=$3
mkdir -p "$screenshots"
# Room for the form at 192 pixels per inch, 1740 x 1280 at 192,114, where the window manager keeps it.
start_display 2048x1536

# show XFT_DPI_LINE NAME: runs the program once the display's resources hold that line (none when empty) and
# sets geometry, button and label from its window, whose screenshot it keeps as density-NAME.png.
show() {
    local screenshot=$screenshots/density-$2.png
    [ -z "$1" ] || xrdb -nocpp -merge <<<"$1"
    "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "$2: the program showed no window"
    geometry=$(xwininfo -id "$window")
    # FLTK draws soon after the window is mapped, so the screenshot is retaken until the label shows.
    drawn() { import -window "$window" "$screenshot" && button=$(content_box "$screenshot") &&
        label=$(label_box "$screenshot" "$button") && [ "${label%% *}" -gt 10 ]; }
    wait_until 10 drawn || fail "$2: no button with a label in $screenshot"
    wmctrl -F -c Form1
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "$2: exit status $exit_status; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "$2: standard output"
    [ ! -s "$work/stderr" ] || fail "$2: unexpected standard error: $(cat "$work/stderr")"
}

# expect_form NAME WIDTH HEIGHT BUTTON: the client area at 192,114 and the button's box as "W H LEFT TOP".
expect_form() {
    for line in "Absolute upper-left X:  192" "Absolute upper-left Y:  114" "Width: $2" "Height: $3"; do
        grep -qxF "  $line" <<<"$geometry" || fail "$1: xwininfo lacks '$line':
$geometry"
    done
    [ "$button" = "$4" ] || fail "$1: the button is at '$button' (W H LEFT TOP), expected '$4'"
}

echo "case: no Xft.dpi"
show "" none
expect_form none 870 640 "75 25 344 272"
read -r _ label_height_at_96 _ <<<"$label"
expect_centred_label none "$button" "$label" "$label_height_at_96"

for bad in abc 1000 0; do
    echo "case: Xft.dpi $bad, which is no density"
    show "Xft.dpi: $bad" "$bad"
    expect_form "$bad" 870 640 "75 25 344 272"
    expect_centred_label "$bad" "$button" "$label" "$label_height_at_96"
done

# The fewest pixels per inch a screen may have, taken as they are, not as no density: the form at half size,
# 37.5 and 12.5 rounded away from zero.
echo "case: Xft.dpi 48"
show "Xft.dpi: 48" 48
expect_form 48 435 320 "38 13 172 136"
expect_centred_label 48 "$button" "$label" $((label_height_at_96 * 48 / 96))

echo "case: Xft.dpi 119.6, rounded to 120"
show "Xft.dpi: 119.6" 120
expect_form 120 1088 800 "94 31 430 340"
expect_centred_label 120 "$button" "$label" $((label_height_at_96 * 120 / 96))

echo "case: Xft.dpi 144"
show "Xft.dpi: 144" 144
expect_form 144 1305 960 "113 38 516 408"
expect_centred_label 144 "$button" "$label" $((label_height_at_96 * 144 / 96))

echo "case: Xft.dpi 192"
show "Xft.dpi: 192" 192
expect_form 192 1740 1280 "150 50 688 544"
expect_centred_label 192 "$button" "$label" $((label_height_at_96 * 192 / 96))
echo "PASS"
