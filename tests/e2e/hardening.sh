#!/usr/bin/env bash
# The built program and its modules carry the hardening a Debian package gets: position-independent
# code, relocations read-only after start (RELRO, bound at once), no executable stack, no text relocations,
# and stack protection. _FORTIFY_SOURCE shows only as checked functions where the code calls one on a buffer
# of known size, which the program and the module may not do; PROBE, built with the same flags, does, and
# has the checked form unless the build is sanitized or not optimised. Packaged binaries come without a probe,
# and are checked without one. readelf reads the binaries of every architecture.
# Needs readelf.
# Usage: hardening.sh PROGRAM MODULES [PROBE yes|no]   (the last: whether _FORTIFY_SOURCE is expected)
#   MODULES: one module's file, or several separated by colons
set -euo pipefail

program=$1
IFS=: read -ra modules <<<"$2"
probe=${3:-}
fortified=${4:-}
failures=0

# expect FILE WHAT COMMAND...: COMMAND, given readelf's report of FILE on standard input, must succeed.
expect() {
    local file=$1 what=$2
    shift 2
    if ! "$@" <"$report"; then
        echo "FAIL: $file: $what" >&2
        failures=$((failures + 1))
    fi
}

has() { grep -qE "$1"; }
lacks() { ! grep -qE "$1"; }

report=$(mktemp)
trap 'rm -f "$report"' EXIT
for file in "$program" "${modules[@]}"; do
    readelf --file-header --program-headers --dynamic --dyn-syms --wide "$file" >"$report"
    expect "$file" "not position-independent" has 'Type: +DYN '
    expect "$file" "no GNU_RELRO segment" has '^ +GNU_RELRO '
    expect "$file" "not bound at once (-z now)" has '\(FLAGS\) .*BIND_NOW|\(FLAGS_1\) .*NOW'
    expect "$file" "an executable stack" has '^ +GNU_STACK .* RW  '
    expect "$file" "text relocations" lacks 'TEXTREL'
    expect "$file" "no stack protection" has ' __stack_chk_fail'
done
readelf --file-header --dynamic --wide "$program" >"$report"
expect "$program" "not a PIE" has '\(FLAGS_1\) .*PIE'
if [ -n "$probe" ]; then
    readelf --dyn-syms --wide "$probe" >"$report"
    if [ "$fortified" = yes ]; then
        expect "$probe" "no _FORTIFY_SOURCE checked functions" has ' __strcpy_chk@'
    else
        expect "$probe" "_FORTIFY_SOURCE's checked functions, in a build that should not have them" lacks ' __strcpy_chk@'
    fi
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
