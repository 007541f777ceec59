# Shared by the end-to-end tests of the Linux program and the Wine tests of the Windows program, which source
# it: a scratch folder, a private X display with a window manager, bounded waits for windows and processes,
# and a trap that stops everything they started. Needs Xvfb, openbox, xdotool and wmctrl.

# The program's messages in English, which the tests compare, whatever the language of the session that runs
# them; a test of another language gives the program its locale.
export LC_ALL=C
unset LANGUAGE
work=$(mktemp -d)
# A program built for another architecture runs under the emulator that MATRIX_RUNNER names (a command and its
# arguments, split at spaces), as "${runner[@]}" PROGRAM; with none set, runner is empty and PROGRAM runs as is.
read -r -a runner <<<"${MATRIX_RUNNER:-}"
started_pids=()
end_steps=()
trap stop_everything EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Stops a process we started: politely, then for good if it lingers.
stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        has_ended "$pid" && return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

# at_exit COMMAND: a step of the end, taken before the processes are stopped, such as ending a server with
# processes of its own; once however often it is asked for, and the last asked for first.
at_exit() {
    local step
    for step in "${end_steps[@]}"; do
        [ "$step" = "$1" ] && return 0
    done
    end_steps=("$1" "${end_steps[@]}")
}

# The end steps, then the processes, newest first, so that clients go before the display they use.
stop_everything() {
    local step i
    for step in "${end_steps[@]}"; do
        eval "$step" || true
    done
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        stop_process "${started_pids[i]}"
    done
    rm -rf "$work"
}

# Records a process started in the background as ours to stop.
track() {
    started_pids+=("$1")
}

# Once waited for, a process's id may be reused, so it is no longer ours to stop.
untrack() {
    local i
    for i in "${!started_pids[@]}"; do
        [ "${started_pids[i]}" = "$1" ] && unset 'started_pids[i]'
    done
    started_pids=("${started_pids[@]}")
}

# A child that has exited stays a zombie until it is waited for, and kill -0 still finds it.
has_ended() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [ "${stat%% *}" = Z ]
}

# wait_until SECONDS COMMAND...: succeeds once COMMAND does, trying every tenth of a second.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display itself and writes its number once clients can connect; openbox makes close
# requests (wmctrl -c, Alt+F4) work as they do on a desktop. Openbox drops a window mapped while it is
# still starting, though it already answers wmctrl then, so the program starts only once openbox has run
# its start-up command. Folders of its own keep a user's key bindings and autostart out, and its log out of
# the user's cache. start_display [WIDTHxHEIGHT]: a screen of 1280x1024 unless given.
start_display() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${1:-1280x1024}x24" 3>"$work/display" </dev/null \
        >"$work/xvfb.log" 2>&1 &
    track $!
    wait_until 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    # The program's window on this display, also where the session has a Wayland compositor FLTK 1.4 would take.
    export FLTK_BACKEND=x11
    XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable --startup "touch '$work/openbox_running'" \
        </dev/null >"$work/openbox.log" 2>&1 &
    track $!
    wait_until 20 test -e "$work/openbox_running" || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Prints the id of the mapped window titled exactly NAME; fails if there is none.
window_named() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
    [ -n "$ids" ] && echo "${ids%%$'\n'*}"
}

# window_has_focus WINDOW: the window with this id has the keyboard focus.
window_has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# focus_window WINDOW: asks the window manager to activate the window, as a click on it does, and waits until
# it has the keyboard focus, so that the keys typed next go to it.
focus_window() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 10 window_has_focus "$1" ||
        fail "window $1 does not get the keyboard focus; the windows: $(wmctrl -l); the focus: $(xdotool getwindowfocus)"
}

# wait_for_window NAME SECONDS [PID]: prints the window's id once it is mapped; gives up at once if PID ends.
wait_for_window() {
    local name=$1 seconds=$2 pid=${3:-}
    for _ in $(seq $((seconds * 10))); do
        window_named "$name" && return 0
        if [ -n "$pid" ] && has_ended "$pid"; then
            window_named "$name" && return 0
            echo "no window '$name': process $pid ended without showing it" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "no window '$name' within ${seconds}s" >&2
    return 1
}

# no_window_for NAME SECONDS: fails if a window titled NAME appears within SECONDS.
no_window_for() {
    for _ in $(seq $(($2 * 10))); do
        window_named "$1" >/dev/null && fail "window '$1' appeared"
        sleep 0.1
    done
}

# wait_for_exit PID SECONDS: sets exit_status to that of our child PID; fails if it still runs after SECONDS.
# Not for $(...): a subshell cannot wait for its parent's children.
wait_for_exit() {
    local pid=$1
    wait_until "$2" has_ended "$pid" || fail "process $pid still runs after $2s"
    exit_status=0
    wait "$pid" || exit_status=$?
    untrack "$pid"
}

# start_silent_bus PATH: a socket that takes every connection and never says a word.
start_silent_bus() {
    /usr/bin/python3 -c 'import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen()
print("ready", flush=True)
connections = []
while True:
    connections.append(server.accept())' "$1" >"$1.log" 2>&1 &
    track $!
    wait_until 10 grep -qx ready "$1.log" || fail "no silent bus at $1: $(cat "$1.log")"
}

# has_socket PID: the process holds a socket, as one that has connected to a display or a compositor does.
has_socket() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [[ $(readlink "$fd") == socket:* ]] && return 0
    done
    return 1
}

# build_locales NAME...: builds each locale, named as LANGUAGE_TERRITORY.CHARACTER_SET (ru_RU.KOI8-R), from
# Debian's locale sources (package locales) into $work/locale, for LOCPATH, as the machine may lack them.
build_locales() {
    local name
    mkdir -p "$work/locale"
    for name in "$@"; do
        localedef -i "${name%%.*}" -f "${name#*.}" "$work/locale/$name" >"$work/localedef.log" 2>&1 ||
            fail "cannot build the locale $name: $(cat "$work/localedef.log")"
    done
}

# expect_same_file ACTUAL EXPECTED WHAT: fails, showing the difference, unless the two are byte for byte equal.
expect_same_file() {
    cmp -s "$1" "$2" || fail "$3 differs from $2:
$(diff <(od -c "$2") <(od -c "$1") | head -20)"
}

# Screenshots, with ImageMagick's convert. content_box IMAGE: "WIDTH HEIGHT LEFT TOP" of what differs from
# the plain colour at the image's corners; in a screenshot of a form, its button.
content_box() {
    convert "$1" -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d +
}

# label_box IMAGE BUTTON: the box of the dark pixels inside the button's box BUTTON, in the image's
# coordinates, 4 pixels clear of the button's edges and of its dotted focus frame.
label_box() {
    local width height left top inside x y
    read -r width height left top <<<"$2"
    inside=$(convert "$1" -crop "$((width - 8))x$((height - 8))+$((left + 4))+$((top + 4))" +repage \
        -threshold 50% -trim -format '%w %h %X %Y' info: | tr -d +) || return 1
    read -r width height x y <<<"$inside"
    echo "$width $height $((left + 4 + x)) $((top + 4 + y))"
}

# expect_centred_label WHAT BUTTON LABEL HEIGHT: fails unless the label's box LABEL is within 2 pixels of
# HEIGHT high and its centre within 2 pixels of the centre of the button's box BUTTON.
expect_centred_label() {
    local width height left top label_width label_height label_left label_top
    read -r width height left top <<<"$2"
    read -r label_width label_height label_left label_top <<<"$3"
    ((label_height >= $4 - 2 && label_height <= $4 + 2)) ||
        fail "$1: the label is $label_height pixels high, expected about $4"
    local dx=$((2 * (label_left - left) + label_width - width))
    local dy=$((2 * (label_top - top) + label_height - height))
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) ||
        fail "$1: the label's box '$3' is not centred on the button's '$2'"
}
