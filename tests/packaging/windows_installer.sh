#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh prefix, as users install: page by page, where each window's
# title is the installer's name and the Finish page starts the program; and silently for the current user
# (the default) or for all users. An installation lands in its folder (for the user in their own programs
# folder, for everyone in Program Files) with the program the Wine tests test, its licence and a README for
# the installed program, both with Windows line ends; its Start-menu shortcut starts the program as Explorer
# does, which opens a console with the dialogue and then Form1; "Apps and features" lists it with its name,
# version, publisher, icon, folder and size under the user's or the machine's key, and never under both. Run
# again, the installer replaces the installation it finds, in its folder (one with spaces and Cyrillic
# letters here), and an older version leaves no file of its own; the uninstaller, as "Apps and features"
# runs it, removes its installation and nothing of the other kind.
# Needs the Wine tests' probe, wrestool (icoutils) and iconv.
# Usage: windows_installer.sh INSTALLER.exe OLDER_INSTALLER.exe OLDER_VERSION TESTED_PROGRAM.exe VERSION LICENSE
#                             TRANSCRIPT_FOLDER PROBE.exe
set -euo pipefail
source "$(dirname "$0")/../wine/wine.sh"

installer=$1
older_installer=$2
older_version=$3
tested=$4
version=$5
licence=$6
transcripts=$7
probe=$8
# Wine passes the Cyrillic folder's name on in the locale's encoding.
export LC_ALL=C.UTF-8
start_display
start_wine
cp "$installer" "$work/setup.exe"
cp "$older_installer" "$work/older-setup.exe"

entry_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\matrix-exercise'
windows_variable() {
    timeout "$kSeconds" wine cmd /c "echo %$1%" | tr -d '\r'
}
user_folder="$(windows_variable LOCALAPPDATA)\\Programs\\Matrix exercise"
machine_folder='C:\Program Files\Matrix exercise'
declare -A start_menu=([HKCU]="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Matrix exercise"
                       [HKLM]="$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Matrix exercise")
declare -A other_root=([HKCU]=HKLM [HKLM]=HKCU)
# within SECONDS COMMAND...: succeeds once COMMAND does, tried every half second for SECONDS at most, however
# long each try takes (a Wine tool takes a while).
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.5
    done
}
unix_path() {
    winepath -u "$1" 2>/dev/null
}
with_crlf "$licence" >"$work/licence"

has_entry() {
    timeout "$kSeconds" wine reg query "$1\\$entry_key" >/dev/null 2>&1
}
# export_entry ROOT: the uninstall entry under ROOT, exported for registry_value. reg exports a key in UTF-16,
# while what it prints passes through a codepage of 8 bits.
export_entry() {
    local status=0
    timeout "$kSeconds" wine reg export "$1\\$entry_key" "$(winepath -w "$work")\\entry.reg" /y >/dev/null 2>"$work/reg.err" ||
        status=$?
    [ "$status" -eq 0 ] || fail "wine reg export of $1\\$entry_key failed with status $status: $(cat "$work/reg.err")"
}
# registry_value NAME: the value NAME of the entry export_entry exported last: a text as it is, a number as
# "dword:HEX".
registry_value() {
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' |
        sed -n -E "s/^\"$1\"=//p" | sed -E 's/^"(.*)"$/\1/; s/\\(.)/\1/g'
}

# install_silently INSTALLER ARGUMENT...: the installer run silently. Through cmd, as NSIS takes the folder after /D= only
# without quotes, which wine would put around an argument with spaces.
install_silently() {
    local status=0
    timeout 120 wine cmd /c "$(winepath -w "$1") ${*:2}" || status=$?
    [ "$status" -eq 0 ] || fail "$(basename "$1") ${*:2} failed with status $status"
}

# start_as_explorer WINDOWS_PATH PROGRAM_WINDOWS_PATH: starts a shortcut as Explorer does (wine start takes a
# shortcut by its Windows path only), then runs the dialogue in the program's console.
start_as_explorer() {
    local pid
    setsid -w wine start /wait "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    track "$pid"
    run_dialogue "$2"
    wait_until "$kSeconds" has_ended "$pid" || fail "wine start $1 still runs after the program ended"
    untrack "$pid"
}
# run_dialogue PROGRAM_WINDOWS_PATH: the program's console opens with the dialogue and takes the choice 2,
# Form1 follows the key; closing Form1 ends the program, and its console goes.
run_dialogue() {
    local console_title console form=""
    console_title=$(sed 's/[][\\.*^$]/\\&/g' <<<"$1")
    console=$(wait_for_window "$console_title" "$kSeconds") || fail "no console window for $1"
    focus_window "$console"
    xdotool type 2
    xdotool key Return
    # The key wait drops keys typed before it starts.
    for _ in $(seq "$kSeconds"); do
        xdotool windowactivate --sync "$console" key x 2>/dev/null || true
        form=$(window_named Form1) && break
        sleep 1
    done
    [ -n "$form" ] || fail "no Form1 after the dialogue of $1"
    wmctrl -i -c "$form"
    wait_until "$kSeconds" sh -c "! xdotool search --onlyvisible --name '$console_title'" ||
        fail "the console of $1 is still open after Form1 closed"
}

# expect_installation ROOT FOLDER: an installation in FOLDER (a Windows path), with its uninstall entry under
# ROOT, HKCU or HKLM, and none under the other; its shortcut starts it.
expect_installation() {
    local root=$1 folder=$2 unix_folder value size
    unix_folder=$(unix_path "$folder")
    [ "$(cd "$unix_folder" 2>/dev/null && ls | sort)" = "LICENSE.txt
README.txt
Uninstall.exe
matrix-exercise.exe" ] || fail "$folder holds: $(ls "$unix_folder" 2>&1)"
    cmp "$unix_folder/matrix-exercise.exe" "$tested" || fail "the installed program is not the tested $tested"
    expect_same_file "$unix_folder/LICENSE.txt" "$work/licence" "the licence"
    grep -qF "Matrix exercise $version for Windows" "$unix_folder/README.txt" &&
        grep -qF '"Apps and' "$unix_folder/README.txt" && ! grep -qF "needs no installation" "$unix_folder/README.txt" ||
        fail "the README does not describe the installed program: $(cat "$unix_folder/README.txt")"
    ! grep -qv $'\r$' "$unix_folder/README.txt" || fail "the README has lines without CRLF"
    export_entry "$root"
    for value in "DisplayName=Matrix exercise" "DisplayVersion=$version" \
                 "Publisher=The matrix-exercise developers" "InstallLocation=$folder" \
                 "DisplayIcon=$folder\\matrix-exercise.exe"; do
        [ "$(registry_value "${value%%=*}")" = "${value#*=}" ] ||
            fail "the uninstall entry's ${value%%=*} is '$(registry_value "${value%%=*}")', expected '${value#*=}'"
    done
    size=$(registry_value EstimatedSize)
    [[ $size =~ ^dword:([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -gt 100 ] ||
        fail "the uninstall entry's EstimatedSize is '$size', expected a size in KiB"
    ! has_entry "${other_root[$root]}" || fail "an uninstall entry under ${other_root[$root]} too"
    [ -f "$(unix_path "${start_menu[$root]}")/Matrix exercise.lnk" ] || fail "no Start-menu shortcut in ${start_menu[$root]}"
    # Wine's shortcuts hold a path in the ANSI code page alone, which here (C.UTF-8) has no Cyrillic letters.
    if LC_ALL=C grep -q '^[ -~]*$' <<<"$folder"; then
        start_as_explorer "${start_menu[$root]}\\Matrix exercise.lnk" "$folder\\matrix-exercise.exe"
    fi
}

# uninstall ROOT [/S]: runs the uninstaller as "Apps and features" does, by the entry's UninstallString, and
# waits until it has removed the installation: it runs on from a copy of itself after the first process
# ends. Without /S, page by page.
uninstall() {
    local root=$1 command uninstaller folder pid
    export_entry "$root"
    command=$(registry_value UninstallString)
    [[ $command =~ ^\"([^\"]+)\"\ (/AllUsers|/CurrentUser)$ ]] || fail "the uninstall entry's UninstallString is '$command'"
    uninstaller=${BASH_REMATCH[1]}
    folder=${uninstaller%\\*}
    if [ "${2:-}" = /S ]; then
        timeout "$kSeconds" wine "$uninstaller" "${BASH_REMATCH[2]}" /S || fail "the uninstaller failed with status $?"
    else
        wine "$uninstaller" "${BASH_REMATCH[2]}" </dev/null >/dev/null 2>&1 &
        pid=$!
        track "$pid"
        next_page "Matrix exercise Uninstall" "&Uninstall" alt+u
    fi
    within 60 is_removed "$root" "$folder" || fail "the uninstaller left: $(removal_left "$root" "$folder")"
    [ -z "${pid:-}" ] || wait_for_exit "$pid" "$kSeconds"
}
is_removed() {
    [ -z "$(removal_left "$@")" ]
}
# removal_left ROOT FOLDER: what is left of the installation in FOLDER with its entry under ROOT.
removal_left() {
    local unix_folder unix_start_menu
    unix_folder=$(unix_path "$2")
    unix_start_menu=$(unix_path "${start_menu[$1]}")
    [ ! -e "$unix_folder" ] || echo "$2: $(ls "$unix_folder")"
    [ ! -e "$unix_start_menu" ] || echo "${start_menu[$1]}"
    ! has_entry "$1" || echo "the uninstall entry under $1"
}

# page_shows TITLE CAPTION: a window titled exactly TITLE shows a control CAPTION ("&" before its key), as the
# probe lists a window's controls.
page_shows() {
    timeout "$kSeconds" wine "$probe" window "$1" 2>/dev/null | tr -d '\r' | grep -qF "$2"
}
# next_page TITLE CAPTION KEY: once the page with CAPTION shows, KEY presses a button (Return would go to the
# licence's text, which has the focus on its page). The probe finds the page through Win32 a moment before its
# X window is mapped, so the key waits for that too.
next_page() {
    local window
    within "$kSeconds" page_shows "$1" "$2" ||
        fail "no page with '$2' in a window titled '$1'; the windows: $(wmctrl -l); the probe reads:" \
             "$(timeout "$kSeconds" wine "$probe" window "$1" 2>&1 | tr -d '\r')"
    window=$(wait_for_window "$1" "$kSeconds") || fail "the page with '$2' is in no X window; the windows: $(wmctrl -l)"
    focus_window "$window"
    xdotool key "$3"
}

echo "case: page by page, for the current user, and the program run from the Finish page"
wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
next_page "Matrix exercise Setup" "Welcome to Matrix exercise Setup" alt+n
next_page "Matrix exercise Setup" "I &Agree" alt+a
next_page "Matrix exercise Setup" "Install just for me" alt+n
next_page "Matrix exercise Setup" "Button &Install " alt+i
next_page "Matrix exercise Setup" "Run Matrix exercise" alt+f
run_dialogue "$user_folder\\matrix-exercise.exe"
wait_for_exit "$pid" "$kSeconds"
expect_installation HKCU "$user_folder"

echo "case: the installed program"
with_crlf "$transcripts/symmetric.in" >"$work/in"
with_crlf "$transcripts/symmetric.out" >"$work/expected"
wine "$(unix_path "$user_folder")/matrix-exercise.exe" <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "the installed program showed no window: $(cat "$work/err")"
wmctrl -i -c "$window"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "the installed program ended with $exit_status: $(cat "$work/err")"
expect_same_file "$work/out" "$work/expected" "the installed program's standard output"
[ ! -s "$work/err" ] || fail "the installed program wrote on standard error: $(cat "$work/err")"

echo "case: the uninstaller page by page"
uninstall HKCU

echo "case: silently for the current user"
install_silently "$work/setup.exe" /S /CurrentUser
expect_installation HKCU "$user_folder"
[ ! -e "$(unix_path "$machine_folder")" ] || fail "an installation for the current user made $machine_folder"
uninstall HKCU /S

echo "case: silently for all users into a folder with spaces and Cyrillic letters, then again"
folder='C:\Program Files\Мой тест\Matrix exercise'
install_silently "$work/setup.exe" /S /AllUsers "/D=$folder"
expect_installation HKLM "$folder"
# /S alone installs as a double click does, which finds the installation there is.
install_silently "$work/setup.exe" /S
expect_installation HKLM "$folder"
for other in "$machine_folder" "$user_folder"; do
    [ ! -e "$(unix_path "$other")" ] || fail "the second install made $other"
done
uninstall HKLM /S

echo "case: $older_version, then $version"
install_silently "$work/older-setup.exe" /S /AllUsers
export_entry HKLM
[ "$(registry_value DisplayVersion)" = "$older_version" ] &&
    [ -e "$(unix_path "$machine_folder")/NOTES-$older_version.txt" ] || fail "no installation of $older_version"
# Its program's manifest is of its own version too.
wrestool -x --raw --type=24 "$(unix_path "$machine_folder")/matrix-exercise.exe" |
    grep -qF "name=\"matrix-exercise\" version=\"$older_version.0\"" || fail "the manifest of $older_version is of another version"
install_silently "$work/setup.exe" /S
expect_installation HKLM "$machine_folder"

echo "case: an installation of each kind, removed one by one"
install_silently "$work/setup.exe" /S /CurrentUser
uninstall HKLM /S
expect_installation HKCU "$user_folder"
uninstall HKCU /S
echo "PASS"
