#!/usr/bin/env bash
# The Windows program's PE headers, as objdump reads them: a console program (which cmd waits for and
# Explorer opens a console for), with ASLR over the 64-bit space, NX and terminal server awareness, that
# imports SetDefaultDllDirectories, which it calls before it loads any DLL of its own accord.
# Usage: program_headers.sh PROGRAM.exe OBJDUMP
set -euo pipefail

program=$1
objdump=$2
headers=$("$objdump" -p "$program") || { echo "FAIL: $objdump cannot read $program" >&2; exit 1; }

failed=0
expect() {
    if grep -qE "$2" <<<"$headers"; then
        echo "ok: $1"
    else
        echo "FAIL: $1 (no line matching '$2')" >&2
        failed=1
    fi
}
expect "the console subsystem" '^Subsystem[[:space:]]+00000003'
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE; do
    expect "$flag" "^[[:space:]]+$flag\$"
done
expect "SetDefaultDllDirectories imported" '[[:space:]]SetDefaultDllDirectories$'
exit "$failed"
