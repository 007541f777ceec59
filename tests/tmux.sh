# Shared by the tests that run a program in a terminal, which source it after harness.sh (or, as hostile.sh
# does, in each case's subshell where it sources harness.sh): tmux panes, 80 x 24 unless a test sets
# pane_width and pane_height before it opens one, on a tmux server of their own; what they show, what is
# typed into them, and the dialogue's prompt and key wait as seen there. Needs tmux; waits_for_key needs
# `transcripts`, the transcripts' folder.

prompt="Vvedite 1 esli xotite vvesti massiv s klaviatyru,ulu vvedite 2"
pane_width=80
pane_height=24

# The last row of the changed matrix in the transcript that the terminal tests type in.
last_matrix_row() { tail -1 "$transcripts/symmetric.out"; }

# The server's socket in the scratch folder keeps it apart from every other tmux, and goes with the folder.
in_tmux() { timeout 10 tmux -S "$work/tmux.socket" "$@"; }
stop_tmux() { in_tmux kill-server 2>/dev/null || true; }

# open_pane SESSION COMMAND...: runs COMMAND in a new session's pane, which stays once COMMAND has ended.
# The server goes with everything else the test started.
open_pane() {
    local session=$1
    shift
    at_exit stop_tmux
    in_tmux -f /dev/null new-session -d -s "$session" -x "$pane_width" -y "$pane_height" -e DISPLAY="$DISPLAY" \
        "$@" \; set-option -t "$session" remain-on-exit on
}

screen_of() { in_tmux capture-pane -p -t "$1"; }
# The screen's lines that are not blank.
written_lines_of() { screen_of "$1" | grep -v '^ *$'; }
pane_tty_of() { in_tmux display-message -p -t "$1" '#{pane_tty}'; }

# type_line SESSION LINE: types LINE and Enter.
type_line() {
    in_tmux send-keys -t "$1" -l -- "$2"
    in_tmux send-keys -t "$1" Enter
}

# type_lines SESSION FILE: types each line of FILE.
type_lines() {
    local line
    while IFS= read -r line; do
        type_line "$1" "$line"
    done <"$2"
}

# At the key wait the program has turned off the line discipline and its echo, after its last row.
waits_for_key() {
    stty -F "$(pane_tty_of "$1")" -a | grep -qw -- -icanon &&
        [ "$(written_lines_of "$1" | tail -1)" = "$(last_matrix_row)" ]
}
