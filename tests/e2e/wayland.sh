#!/usr/bin/env bash
# The window as a native Wayland window, under a headless sway of its own: after the dialogue, an xdg_shell
# view titled Form1 with the desktop entry's application id, 870 x 640 logical pixels and the focus; drawn with
# the button at its place at scale 1 and, at scale 2, into a buffer of 1740 x 1280 (the screenshots kept in
# SCREENSHOT_FOLDER), and at 1.5 into one no coarser than the output; no window and no connection while the
# dialogue waits; Space, Return and Escape do nothing; a close request ends the program with 0, HOME untouched,
# and a compositor that ends under it with 1 and one line; a compositor that does not answer, or Fontconfig
# without fonts, is told in one line. Then, without sway: a compositor that WAYLAND_DISPLAY names but that is
# gone falls back to X11, and where there is no X display either, or FLTK_BACKEND asks for Wayland alone, one
# line says why.
# Needs also grim and wtype.
# Usage: wayland.sh PROGRAM TRANSCRIPT_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/sway.sh"

program=$1
transcripts=$2
screenshots=$3
readonly kSeconds=15
readonly kAppId=org.example.matrix_exercise
mkdir -p "$screenshots"
unset FLTK_BACKEND

# run_under_sway SCALE: the program after a complete dialogue, its window checked and kept at
# SCREENSHOT_FOLDER/scale-SCALE.png; the program is left running as $pid.
run_under_sway() {
    local scale=$1 described expected left top width height
    echo "case: Wayland at scale $scale"
    swaymsg output HEADLESS-1 scale "$scale" >/dev/null
    rm -rf "$work/home"
    mkdir "$work/home"
    env -u DISPLAY HOME="$work/home" WAYLAND_DEBUG=client "$program" <"$transcripts/symmetric.in" >"$work/stdout" \
        2>"$work/protocol" &
    pid=$!
    track "$pid"
    wait_until "$kSeconds" has_view || fail "no window within ${kSeconds}s: $(grep -v '^\[' "$work/protocol")"
    expected="Form1|$kAppId|xdg_shell|870 640|True"
    wait_until 5 eval '[[ "$(view)" == "$expected|"* ]]' || fail "the view is '$(view)', expected '$expected|X Y'"
    width=$((870 * scale))
    height=$((640 * scale))
    # FLTK draws once the compositor has configured the window, and sway centres it once it knows its size, so
    # the screenshot is retaken until the button shows, a box of dark edges at 344,272 (75 x 25) in the form.
    button_drawn() {
        read -r left top <<<"$(view | cut -d'|' -f6)"
        grim -g "$left,$top 870x640" "$screenshots/scale-$scale.png" &&
            [ "$(content_box "$screenshots/scale-$scale.png")" = \
                "$((75 * scale)) $((25 * scale)) $((344 * scale)) $((272 * scale))" ]
    }
    wait_until 10 button_drawn ||
        fail "no button at 344,272 in $screenshots/scale-$scale.png: $(content_box "$screenshots/scale-$scale.png")"
    [ "$(identify -format '%w %h' "$screenshots/scale-$scale.png")" = "$width $height" ] ||
        fail "the screenshot at scale $scale is not $width x $height"
    # Drawn at the output's scale, not stretched by the compositor, and the form not scaled a second time.
    grep -qE "create_buffer\(new id wl_buffer#[0-9]+, 0, $width, $height," "$work/protocol" ||
        fail "no buffer of $width x $height: $(grep create_buffer "$work/protocol")"
    grep -qF "set_buffer_scale($scale)" "$work/protocol" || fail "the buffer's scale is not $scale"
}

# A close request through sway: the program ends with 0, the whole dialogue on its standard output.
close_and_expect_exit() {
    swaymsg "[app_id=\"$kAppId\"] kill" >/dev/null
    wait_for_exit "$pid" "$kSeconds"
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the close request, expected 0"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
    wait_until 5 eval '! has_view' || fail "the window is still there: $(view)"
    # The program stores nothing: FLTK 1.4 on Wayland writes no preference file either.
    [ -z "$(ls -A "$work/home" 2>/dev/null)" ] || fail "the program wrote into HOME: $(find "$work/home")"
}

# expect_one_line MESSAGE ENVIRONMENT...: the dialogue, then MESSAGE on standard error and exit status 1.
expect_one_line() {
    printf 'matrix-exercise: cannot show the window: %s\n' "$1" >"$work/expected_stderr"
    exit_status=0
    timeout "$kSeconds" env -u DISPLAY -u FLTK_BACKEND XDG_RUNTIME_DIR="$work/runtime" "${@:2}" "$program" \
        <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
}

start_sway
echo "case: no window while the dialogue waits for its input"
mkfifo "$work/input"
env -u DISPLAY "$program" <"$work/input" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
exec 3>"$work/input"
# All of the input but the line end after the last number, which the dialogue waits for.
head -c -1 "$transcripts/symmetric.in" >&3
sleep 2
has_view && fail "a window appeared while the dialogue was waiting: $(view)"
has_socket "$pid" && fail "the program connected to the compositor while the dialogue was waiting"
exec 3>&-
wait_until "$kSeconds" has_view || fail "no window once the input had ended: $(cat "$work/stderr")"
close_and_expect_exit

run_under_sway 1
echo "case: Space, Return and Escape"
# The virtual keyboard wtype makes is bound by the client only after a moment.
wtype -s 1500 -k space -k Return -k Escape
wait_until 5 test "$(grep -cE 'wl_keyboard#[0-9]+\.key\(' "$work/protocol")" -ge 6 ||
    fail "the window did not get the three keys: $(grep -E 'wl_keyboard' "$work/protocol")"
sleep 0.5
has_view || fail "the window closed on a key"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output after the keys"
grep -v '^\[' "$work/protocol" >"$work/stderr" || true
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
close_and_expect_exit

run_under_sway 2
close_and_expect_exit

# At a fractional scale the window is drawn at least as finely as the output shows it, never stretched up from a
# coarser buffer: FLTK 1.4.3 draws at the next whole scale, which sway scales down.
echo "case: Wayland at scale 1.5"
swaymsg output HEADLESS-1 scale 1.5 >/dev/null
env -u DISPLAY WAYLAND_DEBUG=client "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/protocol" &
pid=$!
track "$pid"
wait_until "$kSeconds" eval '[[ "$(view)" == "Form1|$kAppId|xdg_shell|870 640|"* ]]' ||
    fail "no 870 x 640 window at scale 1.5: '$(view)'"
finest_buffer() {
    sed -nE 's/.*create_buffer\(new id wl_buffer#[0-9]+, 0, ([0-9]+), ([0-9]+),.*/\1 \2/p' "$work/protocol" |
        sort -n | tail -1
}
wait_until 5 eval 'read -r width height <<<"$(finest_buffer)" && ((width >= 1305 && height >= 960))' ||
    fail "the window's buffers at scale 1.5 are coarser than 1305 x 960: $(finest_buffer)"
close_and_expect_exit

echo "case: the compositor is there but does not answer, and no X display"
kill -STOP "$sway_pid"
expect_one_line "the Wayland compositor '$WAYLAND_DISPLAY' does not answer (no answer within 5 seconds), and no X \
display is set (DISPLAY is empty)"
kill -CONT "$sway_pid"

echo "case: the compositor answers, but Fontconfig knows no font"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
CONF
expect_one_line "no font can be opened (Fontconfig finds none)" FONTCONFIG_FILE="$work/fonts.conf"

echo "case: the compositor ends while the window is shown"
run_under_sway 1
kill -KILL "$sway_pid"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status once the compositor had gone, expected 1"
grep -v '^\[' "$work/protocol" >"$work/stderr" || true
printf "matrix-exercise: the connection to the Wayland compositor '%s' failed (FLTK: %s)\n" "$WAYLAND_DISPLAY" \
    "Fatal error while communicating with the Wayland server: Broken pipe" >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"

# A compositor that is named but gone: its socket's name in the runtime folder, with nobody listening.
gone=wayland-gone
echo "case: WAYLAND_DISPLAY names a compositor that is gone, and an X display is there"
start_display
env -u FLTK_BACKEND XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=$gone "$program" <"$transcripts/symmetric.in" \
    >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "no X11 window: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
wmctrl -i -c "$window"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"

echo "case: the compositor gone and no X display"
expect_one_line "the Wayland compositor '$gone' cannot be reached (No such file or directory), and no X display \
is set (DISPLAY is empty)" WAYLAND_DISPLAY=$gone
echo "case: FLTK_BACKEND=wayland with the compositor gone"
expect_one_line "the Wayland compositor '$gone' cannot be reached (No such file or directory)" \
    WAYLAND_DISPLAY=$gone FLTK_BACKEND=wayland
echo "case: FLTK_BACKEND names no window system"
expect_one_line "FLTK_BACKEND is 'wayland,x11', not wayland or x11" FLTK_BACKEND=wayland,x11
echo "PASS"
