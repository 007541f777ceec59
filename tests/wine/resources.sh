#!/usr/bin/env bash
# Resources by name on Windows, looked up by the probe with the program's own forms::ResourceBytes in the
# program's own resources: TFORM1 is the form description byte for byte; a name the program lacks, or has
# only as another type of resource (the icon), is an Exception naming it.
# Usage: resources.sh PROBE.exe APP_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine.sh"

probe=$1
app=$2
# The probe shows no window: Wine needs no display for it.
unset DISPLAY
start_wine

resource() { timeout 30 wine "$probe" resource "$1" >"$work/stdout" 2>"$work/stderr"; }

echo "case: TFORM1"
resource TFORM1 || fail "the probe failed: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$app/Unit1.form" "the resource TFORM1"

for name in NOSUCH MAINICON; do
    echo "case: $name"
    ! resource "$name" || fail "the probe found a resource $name"
    printf "the program has no resource named '%s'\r\n" "$name" >"$work/expected_stderr"
    expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"
    [ ! -s "$work/stdout" ] || fail "standard output: $(cat "$work/stdout")"
done
echo "PASS"
