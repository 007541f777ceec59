# Sourced by the Wayland tests after ../harness.sh: a headless sway of the test's own, which ends with the test,
# and what its tree says of the program's window. The compositor's sockets are in the scratch folder's runtime/,
# which becomes XDG_RUNTIME_DIR. Needs sway, swaymsg and python3.

# sway on a headless output of 3840 x 2160 pixels, large enough for the window at scale 2; windows float at the
# size they ask for, as on a stacking desktop, where sway's tiling would stretch them.
start_sway() {
    local runtime=$work/runtime
    mkdir -p -m 700 "$runtime"
    printf '%s\n' 'output HEADLESS-1 mode 3840x2160' 'for_window [app_id=".*"] floating enable' >"$work/sway.conf"
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$work/sway.conf" </dev/null >"$work/sway.log" 2>&1 &
    sway_pid=$!
    track "$sway_pid"
    export XDG_RUNTIME_DIR=$runtime
    wait_until 20 compgen -G "$runtime/sway-ipc.*" || fail "sway did not start: $(cat "$work/sway.log")"
    SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*")
    WAYLAND_DISPLAY=$(cd "$runtime" && compgen -G 'wayland-[0-9]*' | grep -v lock | head -1)
    export SWAYSOCK WAYLAND_DISPLAY
}

# Prints "NAME|APP_ID|SHELL|WIDTH HEIGHT|FOCUSED|X Y" of the one view of a client, X Y its content's place on
# the output; nothing while there is none.
view() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def views(node):
    if node.get("pid"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
for v in views(json.load(sys.stdin)):
    inner = v["window_rect"]
    print("%s|%s|%s|%d %d|%s|%d %d" % (v["name"], v["app_id"], v["shell"], inner["width"], inner["height"],
          v["focused"], v["rect"]["x"] + inner["x"], v["rect"]["y"] + inner["y"]))'
}
has_view() { [ -n "$(view)" ]; }
