#!/usr/bin/env bash
# The Windows installer under Wine, run silently in a fresh prefix as an administrator would: the program
# lands in Program Files with its licence and a Start-menu shortcut, and "Apps and features" lists it with its
# name, version, publisher, icon and size; the installed program, byte for byte the one the Wine tests test,
# runs a piped transcript to its exact bytes; the silent uninstall removes the folder, the shortcut and the
# entry.
# Usage: windows_installer.sh INSTALLER.exe TESTED_PROGRAM.exe VERSION TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/../wine/wine.sh"

installer=$1
tested=$2
version=$3
transcripts=$4
start_display
start_wine

folder="$WINEPREFIX/drive_c/Program Files/Matrix exercise"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Matrix exercise/Matrix exercise.lnk"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\matrix-exercise'
# registry_value NAME: the uninstall entry's value NAME, as reg prints it (with its type).
registry_value() {
    timeout 60 wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; print substr($0, 2) }'
}

echo "case: silent install"
cp "$installer" "$work/setup.exe"
timeout 120 wine "$work/setup.exe" /S || fail "the installer failed with status $?"
for file in matrix-exercise.exe LICENSE.txt README.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in $folder: $(ls "$folder" 2>&1)"
done
cmp "$folder/matrix-exercise.exe" "$tested" || fail "the installed program is not the tested $tested"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
for value in "DisplayName REG_SZ Matrix exercise" "DisplayVersion REG_SZ $version" \
             "Publisher REG_SZ The matrix-exercise developers" \
             'DisplayIcon REG_SZ C:\Program Files\Matrix exercise\matrix-exercise.exe'; do
    [ "$(registry_value "${value%% *}")" = "${value#* }" ] ||
        fail "the uninstall entry's ${value%% *} is '$(registry_value "${value%% *}")', expected '${value#* }'"
done
size=$(registry_value EstimatedSize)
[[ $size =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -gt 100 ] ||
    fail "the uninstall entry's EstimatedSize is '$size', expected a size in KiB"

echo "case: the installed program"
with_crlf "$transcripts/symmetric.in" >"$work/in"
with_crlf "$transcripts/symmetric.out" >"$work/expected"
wine "$folder/matrix-exercise.exe" <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 60 "$pid") || fail "the installed program showed no window: $(cat "$work/err")"
wmctrl -i -c "$window"
wait_for_exit "$pid" 30
[ "$exit_status" -eq 0 ] || fail "the installed program ended with $exit_status: $(cat "$work/err")"
expect_same_file "$work/out" "$work/expected" "the installed program's standard output"
[ ! -s "$work/err" ] || fail "the installed program wrote on standard error: $(cat "$work/err")"

echo "case: silent uninstall"
# The uninstaller copies itself away and returns at once; the copy removes the files.
timeout 60 wine "$folder/Uninstall.exe" /S || fail "the uninstaller failed with status $?"
wait_until 60 test ! -e "$folder" || fail "the uninstaller left $folder: $(ls -R "$folder")"
# The Start menu's folder may go after the program's.
wait_until 60 test ! -e "$(dirname "$shortcut")" || fail "the uninstaller left the Start menu's $(dirname "$shortcut")"
! timeout 60 wine reg query "$entry" >/dev/null 2>&1 || fail "the uninstaller left the registry key $entry"
! timeout 60 wine reg query 'HKLM\Software\The matrix-exercise developers' >/dev/null 2>&1 ||
    fail "the uninstaller left the publisher's registry key"
echo "PASS"
