#!/usr/bin/env bash
# The Windows program under Wine answers /?, --help and --version, alone or among other arguments: the usage
# (its first line, and where the manual is) or the name and version on standard output, with CRLF line ends,
# nothing on standard error and status 0, without the dialogue and without a window (there is no display to
# show one on). In Russian, the usage is Russian, on a console as text and redirected in UTF-8.
# Needs also tmux, and localedef with Debian's locale sources (locales).
# Usage: command_line.sh PROGRAM.exe TRANSCRIPT_FOLDER VERSION
set -euo pipefail
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../tmux.sh"

program=$1
transcripts=$2
version=$3
unset DISPLAY
start_wine
with_crlf "$transcripts/symmetric.in" >"$work/in"

# answers EXPECTED_FILE ARGUMENT...: the program's answer, standard input a whole dialogue's.
answers() {
    local expected=$1
    shift
    echo "case: $*"
    exit_status=0
    timeout "$kSeconds" wine "$program" "$@" <"$work/in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
    [ "$exit_status" -eq 0 ] || fail "$*: exit status $exit_status; standard error: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$*: unexpected standard error: $(cat "$work/stderr")"
    expect_same_file "$work/stdout" "$expected" "$*: standard output"
}

printf 'matrix-exercise %s\r\n' "$version" >"$work/version"
answers "$work/version" --version
answers "$work/version" some-file --version /?

timeout "$kSeconds" wine "$program" /? >"$work/usage"
head -n 1 "$work/usage" | grep -qxF $'Usage: matrix-exercise\r' || fail "the usage starts with $(head -n 1 "$work/usage")"
tail -n 1 "$work/usage" | grep -qF $'Its manual: README.txt, beside the program.\r' ||
    fail "the usage ends with $(tail -n 1 "$work/usage")"
answers "$work/usage" --help
answers "$work/usage" /? --version

echo "case: the usage in Russian, redirected and on a console"
# Wine takes the user's UI language from the locale, built here as the machine may lack it.
build_locales ru_RU.UTF-8
russian=(env LC_ALL= LOCPATH="$work/locale" LANG=ru_RU.UTF-8)
readonly russian_first_line="Использование: matrix-exercise"
timeout "$kSeconds" "${russian[@]}" wine "$program" /? >"$work/russian_usage"
head -n 1 "$work/russian_usage" | grep -qxF "$russian_first_line"$'\r' ||
    fail "the Russian usage starts with $(head -n 1 "$work/russian_usage" | od -c | head -3)"
# tmux shows the pane's UTF-8 only to a client in a UTF-8 locale.
export LC_ALL=C.UTF-8
at_exit stop_tmux
in_tmux -f /dev/null new-session -d -s russian -x 100 -y 30 "${russian[@]}" \
    sh -c 'wine "$0" /?; echo "ended with $?"; sleep 60' "$program"
ended() { screen_of russian | grep -q "^ended with"; }
wait_until "$kSeconds" ended || fail "in Russian, the usage on a console did not end: $(screen_of russian)"
[ "$(written_lines_of russian | head -n 1)" = "$russian_first_line" ] ||
    fail "in Russian, the console shows: $(screen_of russian)"
echo "PASS"
