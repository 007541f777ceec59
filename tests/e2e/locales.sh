#!/usr/bin/env bash
# The dialogue reads and writes the same bytes in every locale: each transcript, with no display, gives on
# standard output exactly what it gives in the C locale, and ends with the same status, in C.UTF-8, in Russian
# (UTF-8 and KOI8-R) and in German, the last three with a comma for a decimal separator and a thousands
# separator of their own; each named by LANG, and by LC_ALL over LANG=C. Standard error may
# differ: its messages are the user's language. The locales are built in the scratch folder, as the machine may
# lack them, and their names, encodings and decimal separators are checked, so that a locale that was not found
# (and fell back to C) cannot pass for one that was.
# Needs localedef with Debian's locale sources (locales).
# Usage: [MATRIX_RUNNER=EMULATOR] locales.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2

# Only the locale each case names: none of the caller's, and no display, so the program ends after the dialogue.
unset LANGUAGE LANG $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p')
unset DISPLAY WAYLAND_DISPLAY

# The locales, built into the scratch folder, where LOCPATH points; each must then be the locale the C library
# takes for its name, with its character set and decimal point.
locales=(C.UTF-8 ru_RU.UTF-8 ru_RU.KOI8-R de_DE.UTF-8)
build_locales "${locales[@]}"
export LOCPATH=$work/locale
# expect_locale NAME CHARMAP DECIMAL_POINT
expect_locale() {
    local seen
    seen=$(LC_ALL=$1 locale charmap decimal_point 2>&1 | tr '\n' ' ')
    [ "$seen" = "$2 $3 " ] || fail "in the locale $1, the C library has '$seen' for its charmap and decimal point"
}
expect_locale C.UTF-8 UTF-8 .
expect_locale ru_RU.UTF-8 UTF-8 ,
expect_locale ru_RU.KOI8-R KOI8-R ,
expect_locale de_DE.UTF-8 UTF-8 ,

# run ENVIRONMENT... -- TRANSCRIPT OUTPUT: the program on the transcript's input, its standard output into OUTPUT;
# sets exit_status.
run() {
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    exit_status=0
    timeout 15 env "${environment[@]}" "${runner[@]}" "$program" <"$transcripts/$2.in" >"$3" 2>"$work/stderr" ||
        exit_status=$?
}

for input in "$transcripts"/*.in; do
    transcript=$(basename "$input" .in)
    run LANG=C -- "$transcript" "$work/c.out"
    c_status=$exit_status
    expect_same_file "$work/c.out" "$transcripts/$transcript.out" "$transcript: standard output in the C locale"
    for name in "${locales[@]}"; do
        for environment in "LANG=$name" "LANG=C LC_ALL=$name"; do
            echo "case: $transcript, $environment"
            read -r -a assignments <<<"$environment"
            run "${assignments[@]}" -- "$transcript" "$work/locale.out"
            [ "$exit_status" -eq "$c_status" ] ||
                fail "$transcript, $environment: exit status $exit_status, in C $c_status; standard error: $(cat "$work/stderr")"
            expect_same_file "$work/locale.out" "$work/c.out" "$transcript, $environment: standard output"
        done
    done
done
echo "PASS"
