#!/usr/bin/env bash
# The program in hostile surroundings, each case on an X display of its own:
# - standard input closed, empty, a folder, or ending right after the last number: the dialogue reads 0 for
#   what is missing and says so on standard error (with the system's reason for a read that failed), the
#   key wait does not block, the window shows and closes with 0;
# - standard error closed: nothing the program opens takes its number, and the window closes with 0;
# - started by a 600-character name or an empty one: the window's class is the program's own name;
# - HOME empty, or a folder that is not there: the program leaves it as it was;
# - the FLTK module cut short, one for another machine, or one of another build, in a copy of the tree: the
#   program says so and exits with 1;
# - the accessibility module cut short, or one of another build, where a bus is announced: the program says
#   so, and the window shows without it and closes with 0;
# - standard output that cannot be written: the program says so on standard error and exits with 1,
#   without a window;
# - a terminal (a tmux pane) whose TERM is unset or "dumb": the screen is not cleared and the program writes
#   no escape sequence to it;
# - a terminal resized during the key wait: the wait goes on, and the next key ends it;
# - a terminal left non-blocking: the dialogue and the key wait still wait for what is typed;
# - SIGTERM, SIGHUP or SIGINT sent at the key wait: the program dies of it, with no window, and the
#   terminal's modes are as before.
# Needs also tmux.
# Usage: hostile.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
harness=$(dirname "$0")/../harness.sh
program=$1
transcripts=$2
source "$(dirname "$0")/../tmux.sh"

# run_case DESCRIPTION FUNCTION [ARGUMENT...]: runs the case in a subshell with a scratch folder and an X
# display of its own, both gone when it ends.
run_case() {
    echo "case: $1"
    shift
    (
        source "$harness"
        start_display
        "$@"
    )
}

# The diagnostic line TRANSCRIPT expects on standard error, if any.
diagnostic_of() {
    cat "$transcripts/$1.err" 2>/dev/null || true
}

# Standard input --------------------------------------------------------------------------------------------

# dialogue_then_window INPUT TRANSCRIPT: runs the program on the file INPUT. By the time its window shows it
# has written TRANSCRIPT's output, and its diagnostic if it has one; closed, it exits with 0.
dialogue_then_window() {
    "$program" <"$1" >"$work/stdout" 2>"$work/stderr" &
    local pid=$! window
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/$2.out" "standard output"
    diagnostic_of "$2" >"$work/expected_stderr"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
}

# The whole matrix and then the end of input, with no line end for the key wait to take.
numbers_then_end() {
    head -c -1 "$transcripts/symmetric.in" >"$work/numbers"
    dialogue_then_window "$work/numbers" symmetric
}

run_case "standard input /dev/null" dialogue_then_window /dev/null choice_empty
run_case "the end of input at the key wait" numbers_then_end

# unreadable_input INPUT REASON: standard input (a file, or "closed") cannot be read; the diagnostic says why,
# and the dialogue goes on as at the end of input.
unreadable_input() {
    if [ "$1" = closed ]; then
        "$program" <&- >"$work/stdout" 2>"$work/stderr" &
    else
        "$program" <"$1" >"$work/stdout" 2>"$work/stderr" &
    fi
    local pid=$! window
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/choice_empty.out" "standard output"
    echo "matrix-exercise: could not read the choice: standard input: $2; it and every later value are taken as 0" \
        >"$work/expected_stderr"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
}

run_case "standard input closed" unreadable_input closed "Bad file descriptor"
run_case "standard input a folder" unreadable_input / "Is a directory"

# Standard error closed: the program's own descriptors, such as its X connection, do not take its number.
# Closed by a close request, the window ends the program with 0.
errors_closed() {
    "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>&- &
    local pid=$! window
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window"
    [ "$(readlink "/proc/$pid/fd/2")" = /dev/null ] || fail "descriptor 2 is $(readlink "/proc/$pid/fd/2")"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
}

run_case "standard error closed" errors_closed

# The program's name ------------------------------------------------------------------------------------

# started_as NAME: started by any name (a long one, an empty one), the window's class is the program's own.
started_as() {
    (exec -a "$1" "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr") &
    local pid=$! window
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window; standard error: $(cat "$work/stderr")"
    [ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "matrix-exercise", "Matrix-exercise"' ] ||
        fail "the window's class: $(xprop -id "$window" WM_CLASS)"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
}

run_case "started by a 600-character name" started_as "$(printf %0600d 0)"
run_case "started by an empty name" started_as ""

# Nothing stored ----------------------------------------------------------------------------------------

# home_untouched_in FOLDER: with HOME the scratch folder's empty "home", or FOLDER below it that is not
# there, the program shows its window, gives its button the focus, and leaves "home" empty.
home_untouched_in() {
    mkdir "$work/home"
    HOME=$work/$1 "$program" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
    local pid=$! window
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window; standard error: $(cat "$work/stderr")"
    sleep 1
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
    [ -z "$(find "$work/home" -mindepth 1)" ] || fail "the program stored files:
$(find "$work/home" -mindepth 1)"
}

run_case "a fresh HOME" home_untouched_in home
run_case "a HOME three levels below the last folder there is" home_untouched_in home/a/b/c

# Standard output -------------------------------------------------------------------------------------------

# unwritable_output TRANSCRIPT OUTPUT REASON: with standard output OUTPUT (a file, or "closed"), the
# dialogue of TRANSCRIPT cannot be written; the program says so, shows no window and exits with 1. A window
# would keep it running until closed, so the bound would end it instead.
unwritable_output() {
    exit_status=0
    if [ "$2" = closed ]; then
        timeout 15 "$program" <"$transcripts/$1.in" >&- 2>"$work/stderr" || exit_status=$?
    else
        timeout 15 "$program" <"$transcripts/$1.in" >"$2" 2>"$work/stderr" || exit_status=$?
    fi
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
    { diagnostic_of "$1" && echo "matrix-exercise: cannot write to standard output: $3"; } >"$work/expected_stderr"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
}

run_case "standard output /dev/full, a whole dialogue" unwritable_output symmetric /dev/full "No space left on device"
run_case "standard output /dev/full, a rejected choice" unwritable_output choice_3 /dev/full "No space left on device"
run_case "standard output closed" unwritable_output choice_text closed "Bad file descriptor"

# A damaged install -------------------------------------------------------------------------------------------

built_module=$(dirname "$program")/../lib/matrix-exercise/matrix-exercise-fltk.so

# copy_tree: a copy of the build's program, in a tree with a folder for its module, which the case writes
# at tree_module.
copy_tree() {
    tree_module=$work/tree/lib/matrix-exercise/matrix-exercise-fltk.so
    mkdir -p "$work/tree/app" "$(dirname "$tree_module")"
    cp "$program" "$work/tree/app/"
}

# expect_module_refused REASON: the program in the copied tree runs its dialogue, then says that it cannot
# show the window, because the module is REASON (a pattern of grep), and exits with 1.
expect_module_refused() {
    exit_status=0
    timeout 15 "$work/tree/app/$(basename "$program")" <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" ||
        exit_status=$?
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
    grep -qx "matrix-exercise: cannot show the window: the module $tree_module $1" "$work/stderr" ||
        fail "standard error: $(cat "$work/stderr")"
}

# truncated_module LENGTH: the module cut to its first LENGTH bytes (or "all but one") is damaged.
truncated_module() {
    local length=$1
    [ "$length" = "all but one" ] && length=$(($(stat -c %s "$built_module") - 1))
    copy_tree
    head -c "$length" "$built_module" >"$tree_module"
    expect_module_refused "is damaged: .*"
}

for length in 1 4096 25000 "all but one"; do
    run_case "a module cut to $length bytes" truncated_module "$length"
done

# foreign_module OFFSET BYTES MACHINE: the module with BYTES (printf's escapes) written at OFFSET in its ELF
# header, which then says it is for MACHINE (a pattern), is refused as one for another machine.
foreign_module() {
    copy_tree
    cp "$built_module" "$tree_module"
    printf "$2" | dd of="$tree_module" bs=1 seek="$1" conv=notrunc status=none
    expect_module_refused "is for another machine ($3), not this program's (.*)"
}

# The word size is byte 4 of an ELF header (1: 32-bit, 2: 64-bit), the byte order byte 5 (every machine the
# program is built for is little-endian), the machine bytes 18-19 (RISC-V is none of them).
other_class=$((3 - $(od -An -tu1 -j4 -N1 "$built_module")))
run_case "a module of the other word size" \
    foreign_module 4 "\\x0$other_class" "$((other_class == 1 ? 32 : 64))-bit little-endian .*"
run_case "a big-endian module" foreign_module 5 '\x02' "[0-9]*-bit big-endian .*"
run_case "a module for another machine" foreign_module 18 '\xf3\x00' "[0-9]*-bit little-endian RISC-V"

# change_note_byte MODULE OFFSET: changes one byte of MODULE's build identity note, OFFSET bytes into the note
# (12 is the first of the owner's name, 28 the first of the identity).
change_note_byte() {
    local note
    note=$(readelf -SW "$1" | sed -n 's/.* \.note\.matrix-exercise *NOTE *[0-9a-f]* *\([0-9a-f]*\) .*/\1/p')
    [ -n "$note" ] || fail "$1 has no build identity note"
    printf x | dd of="$1" bs=1 seek=$((0x$note + $2)) conv=notrunc status=none
}

# another_build OFFSET: the module with the byte at OFFSET of its note changed is one of another build.
another_build() {
    copy_tree
    cp "$built_module" "$tree_module"
    change_note_byte "$tree_module" "$1"
    expect_module_refused "was built for another version of the program"
}

run_case "a module whose note is another owner's" another_build 12
run_case "a module of another build" another_build 28

# loaded_end MODULE: where the last of the segments that dlopen maps from MODULE's file ends.
loaded_end() {
    local type offset address physical size most=0
    while read -r type offset address physical size _; do
        [ "$type" = LOAD ] && [ $((offset + size)) -gt "$most" ] && most=$((offset + size))
    done < <(readelf -lW "$1")
    echo "$most"
}

# damaged_accessibility_module DAMAGE REASON: in the copied tree with an intact FLTK module, the accessibility
# module beside it damaged by DAMAGE: "cut in its segments" (halfway through what dlopen maps, which would end
# the process with SIGBUS), "cut by one byte", or "note OFFSET" (as another_build changes it). Where a bus is
# announced (an address never reached: a module refused is not loaded) the program says that screen readers
# cannot be told of the window, because the module is REASON (a pattern of grep); the window shows all the
# same, and closed, the program exits with 0.
damaged_accessibility_module() {
    local built_accessibility tree_accessibility pid window
    built_accessibility=$(dirname "$built_module")/matrix-exercise-accessibility.so
    copy_tree
    cp "$built_module" "$tree_module"
    tree_accessibility=$(dirname "$tree_module")/matrix-exercise-accessibility.so
    case $1 in
    "cut in its segments") head -c $(($(loaded_end "$built_accessibility") / 2)) "$built_accessibility" ;;
    "cut by one byte") head -c -1 "$built_accessibility" ;;
    note*) cat "$built_accessibility" ;;
    esac >"$tree_accessibility"
    [[ $1 != note* ]] || change_note_byte "$tree_accessibility" "${1#note }"
    AT_SPI_BUS_ADDRESS="unix:path=$work/no_bus" "$work/tree/app/$(basename "$program")" <"$transcripts/symmetric.in" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    track "$pid"
    window=$(wait_for_window Form1 15 "$pid") || fail "no window; standard error: $(cat "$work/stderr")"
    wmctrl -i -c "$window"
    wait_for_exit "$pid" 15
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0; standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
        grep -qx "matrix-exercise: screen readers cannot be told of the window: the module $tree_accessibility $2" \
            "$work/stderr" || fail "standard error: $(cat "$work/stderr")"
}

run_case "an accessibility module cut in its segments" damaged_accessibility_module "cut in its segments" \
    "is damaged: .*"
run_case "an accessibility module cut by one byte" damaged_accessibility_module "cut by one byte" "is damaged: .*"
run_case "an accessibility module of another build" damaged_accessibility_module "note 28" \
    "was built for another version of the program"

# In a terminal ---------------------------------------------------------------------------------------------

# Each case has one pane.
screen() { screen_of pane; }
written_lines() { written_lines_of pane; }
prompt_shown() { written_lines | grep -qxF "$prompt"; }

# start_in_terminal [VARIABLE_SETTING...]: starts `env VARIABLE_SETTING... PROGRAM` in an 80 x 24 pane on a
# tmux server of our own, after a line "JUNK", and waits for its prompt. The scratch folder holds the
# terminal's modes before and after it, its process id and exit status, and every byte written to the
# terminal (in "written").
start_in_terminal() {
    cat >"$work/pane.sh" <<'EOF'
#!/usr/bin/env bash
dir=$1
shift
stty -g >"$dir/stty_before"
printf 'JUNK\n'
# The program starts once everything written to the terminal is being recorded.
for _ in $(seq 100); do
    [ -e "$dir/recording" ] && break
    sleep 0.1
done
# A subshell that becomes the program, so that the signal cases know its process id.
(
    echo "$BASHPID" >"$dir/pid"
    exec env "$@"
)
echo $? >"$dir/status"
stty -g >"$dir/stty_after"
EOF
    chmod +x "$work/pane.sh"
    open_pane pane "$work/pane.sh" "$work" "$@" "$program"
    in_tmux pipe-pane -t pane "cat >$(printf %q "$work/written")"
    touch "$work/recording"
    wait_until 10 prompt_shown || fail "no prompt:
$(screen)"
}

# start_at_key_wait [VARIABLE_SETTING_OR_COMMAND...]: starts as start_in_terminal does, and types the matrix in.
start_at_key_wait() {
    start_in_terminal "$@"
    type_lines pane "$transcripts/symmetric.in"
    wait_until 10 waits_for_key pane || fail "no key wait after the matrix:
$(screen)"
}

# expect_ended EXIT_STATUS: the program has ended with EXIT_STATUS and left the terminal's modes as it found them.
expect_ended() {
    wait_until 10 test -s "$work/stty_after" || fail "the program did not end:
$(screen)"
    [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
    expect_same_file "$work/stty_after" "$work/stty_before" "the terminal's modes after the program"
}

# key_then_close: a key ends the wait, and closing the window it shows ends the program with 0.
key_then_close() {
    in_tmux send-keys -t pane -l x
    local window
    window=$(wait_for_window Form1 15) || fail "no window after the key"
    wmctrl -i -c "$window"
    expect_ended 0
}

# no_clearing VARIABLE_SETTING...: such a terminal keeps the line written before the program, and gets no
# escape sequence, which it would show as garbage.
no_clearing() {
    start_in_terminal "$@"
    type_line pane 3
    local window
    window=$(wait_for_window Form1 15) || fail "no window:
$(screen)"
    printf '%s\n' JUNK "$prompt" 3 "1 ili 2!!! 3 Neverno vvedeno chislo dla vibora" >"$work/expected_screen"
    written_lines >"$work/screen"
    expect_same_file "$work/screen" "$work/expected_screen" "the screen"
    ! grep -q $'\x1b' "$work/written" || fail "escape sequences written to the terminal:
$(od -c "$work/written" | head -5)"
    wmctrl -i -c "$window"
    expect_ended 0
}

run_case "TERM unset" no_clearing -u TERM
run_case "TERM=dumb" no_clearing TERM=dumb

# terminal_size_is ROWS COLUMNS
terminal_size_is() { [ "$(stty -F "$(pane_tty_of pane)" size)" = "$1 $2" ]; }

# resize_to COLUMNS ROWS: the pane's terminal takes that size, and the program still waits for its key.
resize_to() {
    in_tmux resize-window -t pane -x "$1" -y "$2"
    wait_until 10 terminal_size_is "$2" "$1" || fail "the terminal is not ${1}x$2"
    no_window_for Form1 1
    waits_for_key pane || fail "the key wait ended at the resize to ${1}x$2:
$(screen)"
}

resize_at_key_wait() {
    start_at_key_wait
    resize_to 100 30
    resize_to 60 20
    key_then_close
}

run_case "a terminal resized during the key wait" resize_at_key_wait

# A terminal left non-blocking by an earlier program: the dialogue waits for each number as typed, and the
# key wait for its key. The program is started through python3, which makes the terminal non-blocking.
non_blocking_terminal() {
    start_at_key_wait python3 -c 'import os, sys; os.set_blocking(0, False); os.execv(sys.argv[1], sys.argv[1:])'
    no_window_for Form1 1
    key_then_close
}

run_case "a non-blocking terminal" non_blocking_terminal

# signal_at_key_wait SIGNAL NUMBER: the signal, sent to the program alone, ends it as that signal does.
signal_at_key_wait() {
    start_at_key_wait
    kill -s "$1" "$(cat "$work/pid")"
    expect_ended $((128 + $2))
    no_window_for Form1 1
}

run_case "SIGTERM at the key wait" signal_at_key_wait TERM 15
run_case "SIGHUP at the key wait" signal_at_key_wait HUP 1
run_case "SIGINT at the key wait" signal_at_key_wait INT 2
echo "PASS"
