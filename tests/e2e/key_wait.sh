#!/usr/bin/env bash
# The key wait under a user's shell (sh and bash --norc, each in a tmux pane on a tmux server of our own),
# typed at as a user types. In each case the shell's terminal modes afterwards are those it had before, and
# the command typed next runs as typed:
# - a signal that ends the program (Ctrl-\, SIGUSR1, SIGALRM, the last real-time one) ends it by that signal,
#   with the modes put back;
# - Ctrl-Z stops it with the shell's modes, fg resumes the wait: one key, unechoed and without Enter, ends it;
#   continued in the background instead, it stops again and leaves the shell's modes alone;
# - Ctrl-Z and fg while the matrix is typed in: the numbers typed after fg are read;
# - signals that the program was started with ignored (trap '' INT HUP in a script) stay ignored;
# - continued in the background where it may not stop for the terminal, or with its terminal hung up, the
#   program cannot read it: the wait ends at once, and the program with it;
# - a line typed while the program works, before the key wait, does not end the wait: the wait takes a fresh
#   key;
# - on a terminal left non-blocking (O_NONBLOCK) by whoever ran the program before, the wait waits without
#   spinning;
# - a key of several bytes (F1, an arrow, Ctrl-Right, urxvt's Alt+Up, a Cyrillic letter) is taken whole, so
#   none of it reaches the shell, and a lone Escape ends the wait as one key.
# No X display is set, so after its key the program says it cannot show the window and exits with 1.
# Needs also tmux.
# Usage: key_wait.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
program=$(realpath "$1")  # the shells run in the scratch folder
transcripts=$2
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/../tmux.sh"
cd "$work"

# With no display, the program ends as soon as its key wait does.
export DISPLAY=
no_window_message="matrix-exercise: cannot show the window: no X display is set (DISPLAY is empty)"

# Each case has a session of its own, the cases' sessions all on the one server.
session=""
cases=0

screen() { screen_of "$session"; }
type_in() { type_line "$session" "$1"; }
# The program: the shell's one child, stopped or not.
program_pid() {
    local shell
    shell=$(in_tmux display-message -p -t "$session" '#{pane_pid}')
    tr -d ' ' <"/proc/$shell/task/$shell/children"
}

# program_stat FIELD: the program's state (3), process group (5) or the terminal's foreground group (8).
program_stat() {
    local pid stat
    pid=$(program_pid)
    [ -n "$pid" ] && stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    cut -d ' ' -f $(($1 - 2)) <<<"$stat"
}

is_stopped() { [ "$(program_stat 3)" = T ]; }
runs_on() {
    local state
    state=$(program_stat 3) && [ "$state" != T ]
}
program_gone() { [ -z "$(program_pid)" ]; }

# start_shell SHELL...: a new pane running SHELL in the scratch folder, with no core files, that has saved
# its terminal's modes in "before".
start_shell() {
    cases=$((cases + 1))
    session=case$cases
    rm -f "$work"/{before,after,status,stopped,typed}
    open_pane "$session" env ENV= PS1='$ ' "$@"
    type_in "ulimit -c 0; stty -g >before"
    wait_until 10 test -s "$work/before" || fail "$*: the shell did not run its first command:
$(screen)"
}

# The key wait: the program runs, has the terminal and has turned off the line discipline and its echo,
# whatever the screen shows (after a stop and fg, the shell's lines follow the matrix).
program_at_key_wait() {
    local modes
    runs_on && [ "$(program_stat 5)" = "$(program_stat 8)" ] && modes=$(stty -F "$(pane_tty_of "$session")" -a) &&
        grep -qw -- -icanon <<<"$modes" && grep -qw -- -echo <<<"$modes"
}

# At the key wait after the random matrix; the command before PROGRAM, if any, starts it.
start_at_key_wait() {
    type_in "$* $(printf %q "$program")"
    wait_until 10 program_prompt_shown || fail "no prompt from the program:
$(screen)"
    type_in 2
    wait_until 10 program_at_key_wait || fail "no key wait after the matrix:
$(screen)"
}

# expect_shell_back STATUS: the program has ended with STATUS; the shell, with its modes as before, runs
# the next command as typed.
expect_shell_back() {
    type_in 'echo $? >status; stty -g >after; echo typed-as-typed >typed'
    wait_until 10 test -s "$work/typed" || fail "the command typed after the program did not run:
$(screen)"
    [ "$(cat "$work/typed")" = typed-as-typed ] || fail "the command ran as: $(cat "$work/typed")"
    [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1:
$(screen)"
    expect_same_file "$work/after" "$work/before" "the terminal's modes after the program"
}

# press_key SEND_KEYS_ARGUMENTS...: sends a key at the wait, keeping the screen's last line before it.
press_key() {
    written_lines_of "$session" | tail -1 >"$work/last_line_before_key"
    in_tmux send-keys -t "$session" "$@"
}

program_prompt_shown() { written_lines_of "$session" | grep -qxF "$prompt"; }
screen_shows_message() { written_lines_of "$session" | grep -qxF "$no_window_message"; }

# The key ended the wait unechoed: the program's message follows what the screen ended with before the key.
expect_key_ended_wait_unechoed() {
    wait_until 10 screen_shows_message || fail "the key did not end the wait:
$(screen)"
    written_lines_of "$session" | grep -B1 -xF "$no_window_message" | head -1 >"$work/line_before_message"
    expect_same_file "$work/line_before_message" "$work/last_line_before_key" "the line before the message"
}

# signal_at_wait SHELL KEY_OR_SIGNAL NUMBER
signal_at_wait() {
    local shell=$1 how=$2 number=$3
    echo "case: $shell, $how at the key wait"
    start_shell $shell
    start_at_key_wait
    case $how in
    Ctrl-\\) in_tmux send-keys -t "$session" 'C-\' ;;
    *) kill -s "$how" "$(program_pid)" ;;
    esac
    wait_until 10 program_gone || fail "the program did not end:
$(screen)"
    expect_shell_back $((128 + number))
}

# stop_then SHELL fg|bg: Ctrl-Z at the key wait stops the program, and the shell runs a command in its own
# modes; with bg first, continued in the background, the program stops again for the terminal, whose modes
# stay the shell's. Then fg resumes the wait in its own modes, and one key ends it.
stop_then() {
    local shell=$1 how=$2
    echo "case: $shell, Ctrl-Z and $how at the key wait"
    start_shell $shell
    start_at_key_wait
    in_tmux send-keys -t "$session" C-z
    wait_until 10 is_stopped || fail "Ctrl-Z did not stop the program"
    local ran="while the program was stopped" modes="while the program is stopped"
    if [ "$how" = bg ]; then
        type_in bg
        sleep 1
        wait_until 10 is_stopped || fail "continued in the background, the program did not stop again"
        ran="with the program in the background" modes=$ran
    fi
    type_in 'stty -g >stopped'
    wait_until 10 test -s "$work/stopped" || fail "the shell did not run a command $ran"
    expect_same_file "$work/stopped" "$work/before" "the terminal's modes $modes"
    type_in fg
    wait_until 10 program_at_key_wait || fail "no key wait after fg:
$(screen)"
    press_key -l q
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

# Ctrl-Z and fg halfway through the typed matrix: what is typed after fg is read.
stop_while_typing() {
    echo "case: $1, Ctrl-Z and fg while the matrix is typed in"
    start_shell $1
    type_in "$(printf %q "$program")"
    local line count=0
    while IFS= read -r line; do
        type_in "$line"
        count=$((count + 1))
        if [ $count -eq 4 ]; then
            sleep 0.5
            in_tmux send-keys -t "$session" C-z
            wait_until 10 is_stopped || fail "Ctrl-Z did not stop the program"
            type_in fg
            wait_until 10 runs_on || fail "fg did not continue the program"
        fi
    done <"$transcripts/symmetric.in"
    wait_until 10 program_at_key_wait || fail "no key wait after the matrix:
$(screen)"
    screen | grep -qxF "$(tail -1 "$transcripts/symmetric.out")" || fail "the matrix was not read as typed:
$(screen)"
    press_key -l q
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

# Started by a script that ignores INT and HUP (an interactive shell's own trap '' is not passed on), the
# program leaves them ignored: Ctrl-C and SIGHUP leave the wait on.
ignored_signals() {
    echo "case: $1, Ctrl-C and SIGHUP ignored at the key wait"
    start_shell $1
    start_at_key_wait "sh -c 'trap \"\" INT HUP; exec \"\$0\"'"
    in_tmux send-keys -t "$session" C-c
    sleep 1
    program_at_key_wait || fail "Ctrl-C, ignored, ended the wait:
$(screen)"
    kill -s HUP "$(program_pid)"
    sleep 1
    program_at_key_wait || fail "SIGHUP, ignored, ended the wait:
$(screen)"
    press_key -l q
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

# unreadable_in_background SHELL: Ctrl-Z at the key wait, then bg, with SIGTTIN ignored: the program's read
# of the terminal fails (EIO), which ends the wait and the program, and the shell runs on in its own modes.
unreadable_in_background() {
    echo "case: $1, continued in the background with SIGTTIN ignored"
    start_shell $1
    start_at_key_wait "sh -c 'trap \"\" TTIN; exec \"\$0\"'"
    local pid
    pid=$(program_pid)
    track "$pid"
    in_tmux send-keys -t "$session" C-z
    wait_until 10 is_stopped || fail "Ctrl-Z did not stop the program"
    type_in bg
    wait_until 10 has_ended "$pid" || fail "the program did not end in the background:
$(screen)"
    expect_shell_back 0  # bg's
}

# hung_up SHELL: the pane closed at the key wait, with SIGHUP ignored: the terminal is gone, which ends the
# wait and the program.
hung_up() {
    echo "case: $1, the terminal hung up at the key wait, with SIGHUP ignored"
    start_shell $1
    start_at_key_wait "sh -c 'trap \"\" HUP; exec \"\$0\"'"
    local pid
    pid=$(program_pid)
    track "$pid"
    in_tmux kill-pane -t "$session"
    wait_until 10 has_ended "$pid" || fail "the program did not end once its terminal hung up"
}

# typed_ahead SHELL: a line typed while the program works (its output held with Ctrl-S, so that it cannot
# reach the key wait before the line is typed) is dropped as the wait starts, which then takes the next key.
typed_ahead() {
    echo "case: $1, a line typed before the key wait"
    start_shell $1
    type_in "$(printf %q "$program")"
    wait_until 10 program_prompt_shown || fail "no prompt from the program:
$(screen)"
    in_tmux send-keys -t "$session" C-s
    type_in 2
    type_in typed-ahead
    sleep 0.5
    program_at_key_wait && fail "the program reached the key wait with its output held"
    in_tmux send-keys -t "$session" C-q
    wait_until 10 program_at_key_wait || fail "no key wait after the matrix, or the line typed before it ended it:
$(screen)"
    sleep 1
    program_at_key_wait || fail "the line typed before the key wait ended it:
$(screen)"
    press_key -l q
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

# Clock ticks (of user and system time) that the program has used: fields 14 and 15 of its stat.
program_ticks() {
    local stat fields
    stat=$(cat "/proc/$(program_pid)/stat") || return 1
    read -r -a fields <<<"${stat##*) }"  # from field 3 on
    echo $((fields[11] + fields[12]))
}

# non_blocking SHELL: started on a terminal set non-blocking, the program waits for its key without using the
# processor (at most a tenth of the time), and takes it.
non_blocking() {
    echo "case: $1, the key wait on a non-blocking terminal"
    cat >"$work/non_blocking.py" <<'SCRIPT'
import os, sys
os.set_blocking(0, False)
os.execv(sys.argv[1], sys.argv[1:])
SCRIPT
    start_shell $1
    start_at_key_wait python3 "$work/non_blocking.py"
    local before after
    before=$(program_ticks) || fail "no program at the key wait"
    sleep 2
    after=$(program_ticks) || fail "the program ended without a key:
$(screen)"
    [ $((after - before)) -le $(($(getconf CLK_TCK) / 5)) ] ||
        fail "the key wait used $((after - before)) clock ticks in 2 seconds"
    press_key -l q
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

# whole_key SHELL NAME SEND_KEYS_ARGUMENTS...: the key ends the wait, and none of its bytes reach the shell.
whole_key() {
    local shell=$1 name=$2
    shift 2
    echo "case: $shell, $name at the key wait"
    start_shell $shell
    start_at_key_wait
    press_key "$@"
    expect_key_ended_wait_unechoed
    expect_shell_back 1
}

for shell in sh "bash --norc --noprofile"; do
    signal_at_wait "$shell" 'Ctrl-\' 3
    signal_at_wait "$shell" USR1 10
    signal_at_wait "$shell" ALRM 14
    signal_at_wait "$shell" RTMAX "$(kill -l RTMAX)"
    stop_then "$shell" fg
    stop_then "$shell" bg
    stop_while_typing "$shell"
    ignored_signals "$shell"
    unreadable_in_background "$shell"
    hung_up "$shell"
    typed_ahead "$shell"
    non_blocking "$shell"
    whole_key "$shell" F1 F1
    whole_key "$shell" "the up arrow" Up
    whole_key "$shell" Ctrl-Right C-Right
    whole_key "$shell" "urxvt's Alt+Up" -H 1b 1b 5b 41
    whole_key "$shell" Escape Escape
    whole_key "$shell" "ж" -l ж
done
echo "PASS"
