#!/usr/bin/env bash
# The program in an 80 x 24 terminal (a tmux pane on a tmux server of our own): it clears the screen and
# prompts on the first line, takes the matrix as typed, and waits for a key that it does not echo; the
# window comes only after that key. A Ctrl-C at the key wait ends it with no window. With no display, the
# message that says so starts on a line of its own after a rejected choice, whose text ends without a line
# break. Each time the terminal's modes are as before, and a line typed next is echoed.
# Needs also tmux.
# Usage: terminal.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
program=$1
transcripts=$2
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/../tmux.sh"
start_display

# What runs in the pane: it records the terminal's modes around the program, the program's exit status and
# the line typed after it, each in a file of the folder it is given.
cat >"$work/pane.sh" <<'EOF'
#!/usr/bin/env bash
# The Ctrl-C that ends the program reaches this script too, which must carry on.
trap : INT
stty -g >"$1/stty_before"
printf 'JUNK\n'
"$2"
echo $? >"$1/status"
stty -g >"$1/stty_after"
read -r line
printf '%s\n' "$line" >"$1/typed"
EOF
chmod +x "$work/pane.sh"

prompt_on_first_line() { [ "$(screen_of "$1" | head -1)" = "$prompt" ]; }

# start_at_prompt SESSION [VARIABLE=VALUE...]: starts the program in a new pane, with these settings of its
# environment, and waits for its prompt.
start_at_prompt() {
    local session=$1
    shift
    mkdir "$work/$session"
    open_pane "$session" env "$@" "$work/pane.sh" "$work/$session" "$program"
    wait_until 10 prompt_on_first_line "$session" || fail "$session: the prompt is not on the first line:
$(screen_of "$session")"
    ! screen_of "$session" | grep -q JUNK || fail "$session: the screen was not cleared:
$(screen_of "$session")"
}

# start_at_key_wait SESSION: starts the program in a new pane and types the whole matrix in.
start_at_key_wait() {
    local session=$1
    start_at_prompt "$session"
    type_lines "$session" "$transcripts/symmetric.in"
    wait_until 10 waits_for_key "$session" || fail "$session: no key wait after the matrix:
$(screen_of "$session")"
    no_window_for Form1 1
}

# expect_terminal_restored SESSION EXIT_STATUS: the program has ended with EXIT_STATUS and left the terminal's
# modes as it found them, so that a line typed now is echoed and read as a line.
expect_terminal_restored() {
    local session=$1 dir=$work/$1 typed=echoed-after-the-program
    wait_until 10 test -s "$dir/stty_after" || fail "$session: the program did not end"
    [ "$(cat "$dir/status")" = "$2" ] || fail "$session: exit status $(cat "$dir/status"), expected $2"
    expect_same_file "$dir/stty_after" "$dir/stty_before" "$session: the terminal's modes after the program"
    type_line "$session" "$typed"
    wait_until 10 test -s "$dir/typed" || fail "$session: the typed line was not read"
    [ "$(cat "$dir/typed")" = "$typed" ] || fail "$session: read '$(cat "$dir/typed")', typed '$typed'"
    screen_of "$session" | grep -qxF "$typed" || fail "$session: the typed line was not echoed:
$(screen_of "$session")"
}

echo "case: a key at the key wait"
start_at_key_wait key
in_tmux send-keys -t key -l x
window=$(wait_for_window Form1 15) || fail "the program showed no window"
[ "$(written_lines_of key | tail -1)" = "$(last_matrix_row)" ] || fail "key: the key was echoed:
$(screen_of key)"
wmctrl -i -c "$window"
expect_terminal_restored key 0

echo "case: Ctrl-C at the key wait"
start_at_key_wait interrupt
in_tmux send-keys -t interrupt C-c
expect_terminal_restored interrupt 130
no_window_for Form1 1

echo "case: a rejected choice with no display"
start_at_prompt rejected DISPLAY=
type_line rejected 3
expect_terminal_restored rejected 1
rejection=$(tail -c +$(($(head -1 "$transcripts/choice_3.out" | wc -c) + 1)) "$transcripts/choice_3.out")
expected_lines="$rejection
matrix-exercise: cannot show the window: no X display is set (DISPLAY is empty)"
[ "$(screen_of rejected | grep -A1 -xF -- "$rejection")" = "$expected_lines" ] || fail "rejected: expected the lines
$expected_lines
on the screen, which shows:
$(screen_of rejected)"
echo "PASS"
