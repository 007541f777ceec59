#!/usr/bin/env bash
# The Windows program on a console under Wine, in a terminal (a tmux pane on a tmux server of our own).
# Typed at cmd's prompt, it takes the console from cmd, which waits: the choice 2 goes to the dialogue, the
# key after the matrix shows Form1, and cmd prompts again only once the window is closed, where
# %ERRORLEVEL% is 0 and a typed line is echoed. Ctrl-C at the key wait ends the program with
# STATUS_CONTROL_C_EXIT and no window, and leaves the console's input modes as its shell set them, also
# when the shell had turned processed input off. Wine's cmd ends on a Ctrl-C itself, so there the probe is
# the shell.
# Needs also tmux.
# Usage: command_prompt.sh PROGRAM.exe PROBE.exe
set -euo pipefail
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../tmux.sh"

probe=$2
start_display
start_wine
program=$(winepath -w "$1")

# Room for cmd's lines, the dialogue's two matrices and its sums on one screen.
pane_width=100
pane_height=50
last_written_line() { written_lines_of "$1" | tail -1; }

# cmd's prompt, the current folder and ">", ends the screen.
cmd_prompts() { [[ "$(last_written_line "$1")" =~ ^[A-Z]:.*\>$ ]]; }
dialogue_prompts() { screen_of "$1" | grep -qxF "$prompt"; }
# The dialogue is at its key wait once both matrices are on the screen: the drawn one and the changed one.
readonly kMatrixRow='^( *-?[0-9]+){8}$'
at_key_wait() { [ "$(written_lines_of "$1" | grep -cE "$kMatrixRow")" -eq 16 ]; }

# run_to_key_wait SESSION: the dialogue has prompted; choice 2 draws the matrix, and the dialogue waits for a key.
run_to_key_wait() {
    local session=$1
    wait_until "$kSeconds" dialogue_prompts "$session" || fail "$session: no prompt of the dialogue:
$(screen_of "$session")"
    type_line "$session" 2
    wait_until "$kSeconds" at_key_wait "$session" || fail "$session: no key wait after the matrices:
$(screen_of "$session")"
}

echo "case: typed at cmd's prompt"
open_pane cmd "wine cmd"
wait_until "$kSeconds" cmd_prompts cmd || fail "cmd did not prompt:
$(screen_of cmd)"
type_line cmd "\"$program\""
run_to_key_wait cmd
no_window_for Form1 1
screen_of cmd | grep -q "Can't recognize" && fail "cmd took the dialogue's input:
$(screen_of cmd)"
[[ "$(last_written_line cmd)" =~ $kMatrixRow ]] || fail "cmd wrote after the dialogue:
$(screen_of cmd)"
in_tmux send-keys -t cmd -l x
window=$(wait_for_window Form1 "$kSeconds") || fail "no window after the key:
$(screen_of cmd)"
sleep 1
! cmd_prompts cmd || fail "cmd prompted while the window is open:
$(screen_of cmd)"
wmctrl -i -c "$window"
wait_until "$kSeconds" cmd_prompts cmd || fail "cmd did not prompt after the window was closed:
$(screen_of cmd)"
type_line cmd 'echo %ERRORLEVEL%'
wait_until 10 cmd_prompts cmd || fail "cmd did not prompt after echo:
$(screen_of cmd)"
written_lines_of cmd | tail -3 >"$work/cmd_tail"
{ grep -E '>echo %ERRORLEVEL%$' "$work/cmd_tail" && grep -qx 0 "$work/cmd_tail"; } >/dev/null ||
    fail "expected the echoed command and ERRORLEVEL 0:
$(screen_of cmd)"

# The probe has ended, so its report is whole.
pane_ended() { [ "$(in_tmux display-message -p -t "$1" '#{pane_dead}')" = 1 ]; }

# ctrl_c_at_key_wait MODES: the probe sets the console's input modes to MODES (hexadecimal) and runs the program.
ctrl_c_at_key_wait() {
    local session=modes_$1
    echo "case: Ctrl-C at the key wait, input modes $1"
    open_pane "$session" "wine $(printf %q "$probe") run $1 $(printf %q "$program")"
    run_to_key_wait "$session"
    # Written out, the dialogue is at its key wait a moment later.
    no_window_for Form1 1
    in_tmux send-keys -t "$session" C-c
    wait_until "$kSeconds" pane_ended "$session" || fail "the program did not end:
$(screen_of "$session")"
    [ "$(written_lines_of "$session" | grep '^status ')" = "status C000013A modes $1" ] ||
        fail "expected status C000013A and modes $1:
$(screen_of "$session")"
}

# Processed input, line input and echo, as a shell reads a line; then without processed input.
ctrl_c_at_key_wait 7
ctrl_c_at_key_wait 6
echo "PASS"
