#!/usr/bin/env bash
# The window after a complete dialogue: its title, place, size, class and icon; a screenshot with the
# button drawn on a plain background (kept at SCREENSHOT for a human to look at); a click and the keys
# Space, Return and Escape do nothing; Alt+F4 closes it and the program exits with 0.
# Needs also xwininfo, xprop and ImageMagick's import and identify.
# Usage: [MATRIX_RUNNER=EMULATOR] window.sh PROGRAM TRANSCRIPT_FOLDER SCREENSHOT
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
screenshot=$3
start_display

"${runner[@]}" "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 15 "$pid") || fail "the program showed no window: $(cat "$work/stderr")"
cp "$work/stdout" "$work/dialogue"

# The client area, as FLTK was asked for it; the frame openbox adds lies outside.
geometry=$(xwininfo -id "$window")
for line in "Absolute upper-left X:  192" "Absolute upper-left Y:  114" "Width: 870" "Height: 640"; do
    grep -qxF "  $line" <<<"$geometry" || fail "xwininfo lacks '$line':
$geometry"
done
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "matrix-exercise", "Matrix-exercise"' ] ||
    fail "wrong class: $(xprop -id "$window" WM_CLASS)"
[[ $(xprop -id "$window" _NET_WM_ICON) == *"Icon (32 x 32):"* ]] ||
    fail "no 32 x 32 icon: $(xprop -id "$window" _NET_WM_ICON | head -2)"

# darkest GEOMETRY, lightest GEOMETRY: the lowest and highest channel value (0..255) in that region of the
# screenshot.
darkest() { identify -format '%[fx:round(255*minima)]' "$screenshot[$1]"; }
lightest() { identify -format '%[fx:round(255*maxima)]' "$screenshot[$1]"; }
# The button, 75 x 25 at 344,272, has a dark edge and a black label. FLTK draws soon after the window is
# mapped (under an emulator, later), and until then the window is black, so the screenshot is retaken until
# the button shows on the form's light background.
button_drawn() {
    import -window "$window" "$screenshot" && [ "$(lightest 10x10+0+0)" -ge 236 ] &&
        [ "$(darkest 75x25+344+272)" -lt 100 ] && [ "$(darkest 53x13+355+278)" -lt 100 ]
}
wait_until 10 button_drawn || fail "no button with a label drawn at 344,272 in $screenshot"
# The rest is the form's plain rgb(240,240,240): four bands 10 pixels clear of the button cover it.
for band in 870x262+0+0 870x333+0+307 334x640+0+0 441x640+429+0; do
    [ "$(darkest "$band")" -ge 236 ] && [ "$(lightest "$band")" -le 244 ] ||
        fail "the region $band of $screenshot is not plain rgb(240,240,240)"
done

wait_until 5 window_has_focus "$window" || fail "the window does not get the keyboard focus"
xdotool mousemove --window "$window" 380 284 click 1
xdotool key space Return Escape
for _ in $(seq 10); do
    window_named Form1 >/dev/null || fail "the window closed on a click or a key"
    sleep 0.1
done
expect_same_file "$work/stdout" "$work/dialogue" "standard output after the click and the keys"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"

xdotool key alt+F4
wait_for_exit "$pid" 15
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
echo "PASS"
