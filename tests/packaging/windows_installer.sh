#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh prefix, as users install: page by page, where each window's
# title is the installer's name, each page names the installer and its version, and the Finish page starts
# the program; and silently for the current user (the default) or for all users. An installation lands in
# its folder (for the user in their own programs folder, for everyone in Program Files) with the program the
# Wine tests test, its licence and a README for the installed program, both with Windows line ends; its
# Start-menu shortcut starts the program as Explorer does, which opens a console with the dialogue and then
# Form1; "Apps and features" lists it with its name, version, publisher, icon, folder and size (the
# uninstaller's too) under the user's or the machine's key, and never under both. Run again, the installer
# replaces the installation it finds, in its folder (one with spaces and Cyrillic letters here), and an
# older version leaves no file of its own; an installation of the other kind is replaced too; an older
# version over a newer one is refused silently unless /AllowDowngrade says so. /D takes a quoted folder, and
# one that is not last is refused. The uninstaller, as "Apps and features" runs it, removes its installation
# and nothing of the other kind. Both files ask for no rights of their own and carry version information.
# While the program runs, or a file of the installation is open in another program, the installer and the
# uninstaller change nothing: silently they end with 2; page by page they say why, and Retry goes on once it
# is closed, while Cancel aborts. In a Russian session (its locale built here), the installer's pages, its
# message and its uninstaller's are Russian, the installed README is the Russian one and the uninstaller's
# shortcut has a Russian name, while the program's keep the product's; an English uninstaller removes that
# installation too. Screenshots of the Russian pages are kept in SCREENSHOT_FOLDER.
# Needs the Wine tests' probe, wrestool (icoutils), iconv, ImageMagick's import, and localedef with Debian's
# locale sources (locales).
# Usage: windows_installer.sh INSTALLER.exe OLDER_INSTALLER.exe OLDER_VERSION TESTED_PROGRAM.exe VERSION LICENSE
#                             TRANSCRIPT_FOLDER PROBE.exe SCREENSHOT_FOLDER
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
screenshots=$9
mkdir -p "$screenshots"
# Wine passes the Cyrillic folder's name on in the locale's encoding.
export LC_ALL=C.UTF-8
start_display
start_wine
cp "$installer" "$work/setup.exe"
cp "$older_installer" "$work/older-setup.exe"
# Wine takes the user's language from the locale, which is built here, in the scratch folder, as the machine
# may lack it.
build_locales ru_RU.UTF-8
russian=(env LC_ALL= LOCPATH="$work/locale" LANG=ru_RU.UTF-8)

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

# run_silently INSTALLER ARGUMENT...: runs the installer with the arguments as a command prompt passes them
# on, and sets status to its exit status. Through cmd, as NSIS takes the folder after /D= only without
# quotes, which wine would put around an argument with spaces.
run_silently() {
    status=0
    timeout 120 wine cmd /c "$(winepath -w "$1") ${*:2}" || status=$?
}
install_silently() {
    run_silently "$@"
    [ "$status" -eq 0 ] || fail "$(basename "$1") ${*:2} failed with status $status"
}
# run_from_batch PROGRAM ARGUMENT...: as run_silently, from a batch file that quotes the program's path, for
# a path or arguments with spaces or quotes, which wine would quote or escape. The batch file is read in the
# console's code page: ASCII only.
run_from_batch() {
    printf '@"%s" %s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$(winepath -w "$1")" "${*:2}" >"$work/run.bat"
    status=0
    timeout 120 wine cmd /c "$(winepath -w "$work/run.bat")" || status=$?
}
install_from_batch() {
    run_from_batch "$@"
    [ "$status" -eq 0 ] || fail "$(basename "$1") ${*:2} failed with status $status"
}
# expect_refused STATUS WHAT: the last run_silently ended with STATUS, as WHAT should.
expect_refused() {
    [ "$status" -eq "$1" ] || fail "$2 ended with status $status, expected $1"
}

# installation_state ROOT FOLDER: what there is of an installation in FOLDER with its entry under ROOT: its
# files with their sizes and checksums, its uninstall entry and its Start-menu folder.
installation_state() {
    local unix_folder
    unix_folder=$(unix_path "$2")
    (cd "$unix_folder" 2>/dev/null && md5sum -- * 2>&1) || echo "no folder $2"
    if has_entry "$1"; then
        export_entry "$1"
        iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r'
    else
        echo "no entry under $1"
    fi
    ls "$(unix_path "${start_menu[$1]}")" 2>&1
}

# start_installed FOLDER: the program installed in FOLDER (a Windows path) runs, until its Form1 is closed;
# sets program_pid.
start_installed() {
    wine "$(unix_path "$1")/matrix-exercise.exe" <"$work/in" >/dev/null 2>&1 &
    program_pid=$!
    track "$program_pid"
    wait_for_window Form1 "$kSeconds" "$program_pid" >/dev/null || fail "the program in $1 showed no Form1"
}
close_installed() {
    wmctrl -c Form1
    wait_for_exit "$program_pid" "$kSeconds"
}

# hold_file WINDOWS_PATH: another program keeps the file open, shared with no one, until release_file.
hold_file() {
    wine "$probe" hold "$1" 300 >"$work/hold.out" 2>&1 &
    hold_pid=$!
    track "$hold_pid"
    within "$kSeconds" grep -q "^held" "$work/hold.out" || fail "the probe did not hold $1: $(cat "$work/hold.out")"
}
release_file() {
    kill "$hold_pid"
    wait_for_exit "$hold_pid" "$kSeconds"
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

# What an installation in each language has: its README's first line, after the byte order mark Notepad
# needs, a phrase of its own and one of the zip's, and the uninstaller's shortcut.
declare -A readme_title=([English]="Matrix exercise $version for Windows" [Russian]="Matrix exercise $version для Windows")
declare -A readme_removal=([English]='"Apps and' [Russian]='"Приложения и возможности"')
declare -A readme_of_zip=([English]="needs no installation" [Russian]="не требует установки")
declare -A uninstall_shortcut=([English]=Uninstall.lnk [Russian]=Удалить.lnk)

# expect_installation ROOT FOLDER [LANGUAGE]: an installation in FOLDER (a Windows path), with its uninstall
# entry under ROOT, HKCU or HKLM, and none under the other, made by an installer in LANGUAGE (English unless
# given); its shortcut starts it.
expect_installation() {
    local root=$1 folder=$2 language=${3:-English} unix_folder readme value size
    unix_folder=$(unix_path "$folder")
    [ "$(cd "$unix_folder" 2>/dev/null && ls | sort)" = "LICENSE.txt
README.txt
Uninstall.exe
matrix-exercise.exe" ] || fail "$folder holds: $(ls "$unix_folder" 2>&1)"
    cmp "$unix_folder/matrix-exercise.exe" "$tested" || fail "the installed program is not the tested $tested"
    expect_same_file "$unix_folder/LICENSE.txt" "$work/licence" "the licence"
    readme=$unix_folder/README.txt
    [ "$(head -1 "$readme")" = $'\xef\xbb\xbf'"${readme_title[$language]}"$'\r' ] &&
        grep -qF "${readme_removal[$language]}" "$readme" && ! grep -qF "${readme_of_zip[$language]}" "$readme" ||
        fail "the README is not the $language one of the installed program: $(cat "$readme")"
    ! grep -qv $'\r$' "$readme" || fail "the README has lines without CRLF"
    export_entry "$root"
    for value in "DisplayName=Matrix exercise" "DisplayVersion=$version" \
                 "Publisher=The matrix-exercise developers" "InstallLocation=$folder" \
                 "DisplayIcon=$folder\\matrix-exercise.exe"; do
        [ "$(registry_value "${value%%=*}")" = "${value#*=}" ] ||
            fail "the uninstall entry's ${value%%=*} is '$(registry_value "${value%%=*}")', expected '${value#*=}'"
    done
    # Every file of the folder, the uninstaller too, in KiB rounded up.
    size=$(registry_value EstimatedSize)
    expected_size=$(( ($(cat "$unix_folder"/* | wc -c) + 1023) / 1024 ))
    [[ $size =~ ^dword:([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -eq "$expected_size" ] ||
        fail "the uninstall entry's EstimatedSize is '$size', expected $expected_size KiB"
    ! has_entry "${other_root[$root]}" || fail "an uninstall entry under ${other_root[$root]} too"
    [ "$(ls "$(unix_path "${start_menu[$root]}")" 2>&1)" = "Matrix exercise.lnk
${uninstall_shortcut[$language]}" ] || fail "the Start-menu folder ${start_menu[$root]} holds: $(ls "$(unix_path "${start_menu[$root]}")" 2>&1)"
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
    if [ -n "${pid:-}" ]; then
        # The last page keeps the uninstaller's title, without the space NSIS would add.
        next_page "Matrix exercise Uninstall" "has been uninstalled" alt+f
        wait_for_exit "$pid" "$kSeconds"
    fi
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

# answer_message TITLE TEXT KEY: once a message box with TEXT shows over a window of the same TITLE, KEY
# answers it. The message box is the topmost of the two.
answer_message() {
    local window
    within "$kSeconds" page_shows "$1" "$2" || fail "no message '$2' in a window titled '$1'; the windows: $(wmctrl -l)"
    window=$(xdotool search --onlyvisible --name "^$1\$" | tail -1)
    focus_window "$window"
    xdotool key "$3"
}

# click_on_page TITLE TEXT BUTTON: once the page or message box with TEXT shows in a window titled TITLE, the
# mouse clicks BUTTON ("&" before its key) where the probe places it: a key could not type a Cyrillic letter on
# this display. The message box is the topmost of the windows so titled, which the probe finds first too.
click_on_page() {
    local window place left top width height
    within "$kSeconds" page_shows "$1" "$2" ||
        fail "no page with '$2' in a window titled '$1'; the windows: $(wmctrl -l); the probe reads:" \
             "$(timeout "$kSeconds" wine "$probe" window "$1" 2>&1 | tr -d '\r')"
    wait_for_window "$1" "$kSeconds" >/dev/null || fail "the page with '$2' is in no X window; the windows: $(wmctrl -l)"
    place=$(timeout "$kSeconds" wine "$probe" window "$1" 2>/dev/null | tr -d '\r' | grep -F "Button $3 " | head -1 |
        sed -E 's/.* (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)( focused)?$/\1 \2 \3 \4/')
    [ -n "$place" ] || fail "no button '$3' on the page with '$2'"
    read -r left top width height <<<"$place"
    window=$(xdotool search --onlyvisible --name "^$1\$" | tail -1)
    focus_window "$window"
    xdotool mousemove --window "$window" $((left + width / 2)) $((top + height / 2)) click 1
}
# screenshot_of TITLE TEXT NAME: once the page with TEXT shows in a window titled TITLE and has been drawn, the
# screen as SCREENSHOT_FOLDER/NAME.png.
screenshot_of() {
    within "$kSeconds" page_shows "$1" "$2" || fail "no page with '$2' in a window titled '$1'; the windows: $(wmctrl -l)"
    wait_for_window "$1" "$kSeconds" >/dev/null || fail "the page with '$2' is in no X window; the windows: $(wmctrl -l)"
    sleep 1
    import -window root "$screenshots/$3.png"
}

echo "case: page by page, for the current user, and the program run from the Finish page"
wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
next_page "Matrix exercise Setup" "Welcome to Matrix exercise Setup" alt+n
# Each page names the installer and its version where NSIS would name itself.
page_shows "Matrix exercise Setup" "Matrix exercise $version" && ! page_shows "Matrix exercise Setup" "Nullsoft" ||
    fail "the page names: $(timeout "$kSeconds" wine "$probe" window "Matrix exercise Setup" | tr -d '\r')"
next_page "Matrix exercise Setup" "I &Agree" alt+a
next_page "Matrix exercise Setup" "Install just for me" alt+n
next_page "Matrix exercise Setup" "Button &Install " alt+i
next_page "Matrix exercise Setup" "Run Matrix exercise" alt+f
run_dialogue "$user_folder\\matrix-exercise.exe"
wait_for_exit "$pid" "$kSeconds"
expect_installation HKCU "$user_folder"

echo "case: the installer's and the uninstaller's manifest and version information"
# expect_identity FILE DESCRIPTION: FILE asks for no more rights than its user has, and names itself in
# its version information.
expect_identity() {
    wrestool -x --raw --type=24 "$1" | grep -qF 'level="asInvoker"' ||
        fail "$1's manifest asks for: $(wrestool -x --raw --type=24 "$1" | grep -o 'level="[^"]*"')"
    wrestool -x --raw --type=version "$1" | strings -e l >"$work/version"
    for pair in "ProductName Matrix exercise" "CompanyName The matrix-exercise developers" \
                "FileDescription $2" "FileVersion $version.0" "ProductVersion $version.0" \
                "LegalCopyright $(grep -m1 '^Copyright ' "$licence")"; do
        [ "$(grep -xF -A1 "${pair%% *}" "$work/version" | tail -1)" = "${pair#* }" ] ||
            fail "$1's ${pair%% *} is not '${pair#* }': $(cat "$work/version")"
    done
}
expect_identity "$installer" "Matrix exercise installer"
expect_identity "$(unix_path "$user_folder")/Uninstall.exe" "Matrix exercise installer"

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

echo "case: $older_version over $version: refused silently, unless asked for"
run_silently "$work/older-setup.exe" /S
expect_refused 2 "a silent downgrade"
export_entry HKLM
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "a refused downgrade left version $(registry_value DisplayVersion)"
install_silently "$work/older-setup.exe" /S /AllowDowngrade
export_entry HKLM
[ "$(registry_value DisplayVersion)" = "$older_version" ] || fail "/AllowDowngrade left version $(registry_value DisplayVersion)"
install_silently "$work/setup.exe" /S
expect_installation HKLM "$machine_folder"

echo "case: an installation for the current user replaces the one for all users"
install_silently "$work/setup.exe" /S /CurrentUser
! has_entry HKLM || fail "the installation for all users is still listed"
[ ! -e "$(unix_path "$machine_folder")" ] || fail "the installation for all users is still in $machine_folder"
expect_installation HKCU "$user_folder"

echo "case: and one for all users replaces the one for the current user"
install_silently "$work/setup.exe" /S /AllUsers
[ ! -e "$(unix_path "$user_folder")" ] || fail "the installation for the current user is still in $user_folder"
expect_installation HKLM "$machine_folder"
uninstall HKLM /S

echo "case: /D=\"FOLDER\" in quotes, and /D= before another option"
folder='C:\users\Public\Matrix exercise here'
install_from_batch "$work/setup.exe" /S /CurrentUser "/D=\"$folder\""
expect_installation HKCU "$folder"
uninstall HKCU /S
run_silently "$work/setup.exe" /S "/D=$user_folder" /AllUsers
expect_refused 2 "/D= before /AllUsers"
for root in HKCU HKLM; do
    ! has_entry "$root" || fail "/D= before /AllUsers installed under $root"
done

# pages_up_to_installing: the English installer from its Welcome page through the licence and the kind of
# installation (for the current user) to its Install button, pressed.
pages_up_to_installing() {
    next_page "Matrix exercise Setup" "Welcome to Matrix exercise Setup" alt+n
    next_page "Matrix exercise Setup" "I &Agree" alt+a
    next_page "Matrix exercise Setup" "Install just for me" alt+n
    next_page "Matrix exercise Setup" "Button &Install " alt+i
}

# both_refused_silently WHILE: the installer and then the uninstaller, run silently, end with status 2 and
# leave the installation for the current user as it was, which stays in before.
both_refused_silently() {
    before=$(installation_state HKCU "$user_folder")
    run_silently "$work/setup.exe" /S
    expect_refused 2 "the installer, $1,"
    [ "$(installation_state HKCU "$user_folder")" = "$before" ] ||
        fail "the installer changed the installation $1: $(diff <(echo "$before") <(installation_state HKCU "$user_folder"))"
    # Run in place (_?=), the uninstaller itself ends with its status.
    run_from_batch "$(unix_path "$user_folder")/Uninstall.exe" /CurrentUser /S "_?=$user_folder"
    expect_refused 2 "the uninstaller, $1,"
    [ "$(installation_state HKCU "$user_folder")" = "$before" ] ||
        fail "the uninstaller changed the installation $1: $(diff <(echo "$before") <(installation_state HKCU "$user_folder"))"
}

echo "case: $older_version running while $version installs silently and the uninstaller runs silently"
with_crlf "$transcripts/symmetric.in" >"$work/in"
install_silently "$work/older-setup.exe" /S /CurrentUser
start_installed "$user_folder"
both_refused_silently "while the program ran"

echo "case: the installer page by page while $older_version runs: Retry once it is closed"
wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
next_page "Matrix exercise Setup" "Matrix exercise is running" alt+r
[ "$(installation_state HKCU "$user_folder")" = "$before" ] || fail "Retry with the program running changed the installation"
close_installed
next_page "Matrix exercise Setup" "&Retry" alt+r
pages_up_to_installing
next_page "Matrix exercise Setup" "Run Matrix exercise" alt+f
run_dialogue "$user_folder\\matrix-exercise.exe"
wait_for_exit "$pid" "$kSeconds"
expect_installation HKCU "$user_folder"

echo "case: the uninstaller page by page while the program runs: Retry once it is closed"
start_installed "$user_folder"
before=$(installation_state HKCU "$user_folder")
export_entry HKCU
[[ $(registry_value UninstallString) =~ ^\"([^\"]+)\"\ (/CurrentUser)$ ]] || fail "the uninstall entry's UninstallString is '$(registry_value UninstallString)'"
wine "${BASH_REMATCH[1]}" /CurrentUser </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
next_page "Matrix exercise Uninstall" "Matrix exercise is running" alt+r
close_installed
[ "$(installation_state HKCU "$user_folder")" = "$before" ] || fail "the uninstaller changed the installation while the program ran"
next_page "Matrix exercise Uninstall" "&Retry" alt+r
next_page "Matrix exercise Uninstall" "&Uninstall" alt+u
within 60 is_removed HKCU "$user_folder" || fail "the uninstaller left: $(removal_left HKCU "$user_folder")"
next_page "Matrix exercise Uninstall" "has been uninstalled" alt+f
wait_for_exit "$pid" "$kSeconds"

echo "case: a file of $older_version open in another program while $version installs and the uninstaller runs, silently"
install_silently "$work/older-setup.exe" /S /CurrentUser
hold_file "$user_folder\\LICENSE.txt"
both_refused_silently "while a file was open elsewhere"

echo "case: the same page by page: Cancel aborts the installation, which says so under its own title"
wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
pages_up_to_installing
answer_message "Matrix exercise Setup" "LICENSE.txt is open in another program" Escape
# The title says so, where NSIS would end it with a space.
next_page "Matrix exercise Setup: Aborted" "Installation Aborted" Escape
wait_for_exit "$pid" "$kSeconds"
[ "$(installation_state HKCU "$user_folder")" = "$before" ] || fail "the aborted installation changed the installation"
release_file
uninstall HKCU /S

echo "case: in Russian, page by page, for the current user"
setup_title="Установка Matrix exercise"
uninstall_title="Удаление Matrix exercise"
"${russian[@]}" wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
screenshot_of "$setup_title" "Вас приветствует мастер установки Matrix exercise" ru-welcome
click_on_page "$setup_title" "Эта программа установит Matrix exercise на ваш компьютер" "&Далее >"
click_on_page "$setup_title" "Лицензионное соглашение" "Принима&ю"
screenshot_of "$setup_title" "Установить только для текущего пользователя" ru-for-whom
click_on_page "$setup_title" "Выберите, для каких пользователей вы хотите установить Matrix exercise" "&Далее >"
click_on_page "$setup_title" "Программа установит Matrix exercise в указанную папку" "&Установить"
screenshot_of "$setup_title" "Завершение работы мастера установки Matrix exercise" ru-finish
# Its box to start the program has the focus: Space clears it.
page_shows "$setup_title" "Button &Запустить Matrix exercise" || fail "the Finish page offers no start of the program"
xdotool key space
click_on_page "$setup_title" "Завершение работы мастера установки Matrix exercise" "&Готово"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 0 ] || fail "the Russian installer ended with $exit_status"
expect_installation HKCU "$user_folder" Russian

echo "case: in Russian, the installer and the uninstaller while the program runs: Cancel"
start_installed "$user_folder"
before=$(installation_state HKCU "$user_folder")
"${russian[@]}" wine "$work/setup.exe" </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
screenshot_of "$setup_title" "Программа Matrix exercise запущена" ru-running
click_on_page "$setup_title" "Программа Matrix exercise запущена. Закройте ее и повторите попытку" "Отмена"
wait_for_exit "$pid" "$kSeconds"
[ "$exit_status" -eq 2 ] || fail "the Russian installer, cancelled while the program ran, ended with $exit_status"
"${russian[@]}" wine "$(unix_path "$user_folder")/Uninstall.exe" /CurrentUser </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
click_on_page "$uninstall_title" "Программа Matrix exercise запущена" "Отмена"
# The copy of itself that the uninstaller runs from ends then; the first process has already.
wait_until "$kSeconds" sh -c "! xdotool search --onlyvisible --name '^$uninstall_title\$'" ||
    fail "the Russian uninstaller still runs after Cancel"
wait_for_exit "$pid" "$kSeconds"
close_installed
[ "$(installation_state HKCU "$user_folder")" = "$before" ] ||
    fail "the Russian installer or uninstaller changed the installation while the program ran"

echo "case: in Russian, the uninstaller page by page"
"${russian[@]}" wine "$(unix_path "$user_folder")/Uninstall.exe" /CurrentUser </dev/null >/dev/null 2>&1 &
pid=$!
track "$pid"
screenshot_of "$uninstall_title" "Программа Matrix exercise будет удалена из вашего ПК" ru-uninstall
click_on_page "$uninstall_title" "Программа Matrix exercise будет удалена из вашего ПК" "Уд&алить"
within 60 is_removed HKCU "$user_folder" || fail "the Russian uninstaller left: $(removal_left HKCU "$user_folder")"
screenshot_of "$uninstall_title" "Программа Matrix exercise удалена из вашего компьютера" ru-uninstall-finish
click_on_page "$uninstall_title" "Программа Matrix exercise удалена из вашего компьютера" "&Готово"
wait_for_exit "$pid" "$kSeconds"

echo "case: installed in Russian, removed by the uninstaller in English"
timeout 120 "${russian[@]}" wine "$work/setup.exe" /S || fail "the Russian installer, silently, failed with status $?"
expect_installation HKCU "$user_folder" Russian
uninstall HKCU /S
echo "PASS"
