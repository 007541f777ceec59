#!/usr/bin/env bash
# The program where Fontconfig knows no font at all: its configuration names no font folder. The dialogue
# runs to its end, then the program says that no font opens, in words of its own and nothing else, and exits
# with 1, where FLTK would end it with words of its own.
# Usage: no_fonts.sh PROGRAM TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
transcripts=$2
start_display

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fontconfig-cache</cachedir></fontconfig>
CONF
exit_status=0
FONTCONFIG_FILE=$work/fonts.conf timeout 15 "${runner[@]}" "$program" <"$transcripts/symmetric.in" \
    >"$work/stdout" 2>"$work/stderr" || exit_status=$?
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1; standard error: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
echo "matrix-exercise: cannot show the window: no font can be opened (Fontconfig finds none)" \
    >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
echo "PASS"
