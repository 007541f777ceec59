#!/usr/bin/env bash
# The Debian package on this machine, installed as a user installs it, with apt-get: over an older version it
# upgrades; the installed program runs a transcript with no display to its exact bytes and, on an X display,
# shows Form1, whose class the desktop entry names and whose icon is the theme's 32-pixel PNG; the installed
# desktop entry and metainfo validate; purging it leaves no file of it behind. Needs root: it skips (77)
# otherwise, and also where a matrix-exercise package is on the machine already, which it leaves as it is.
# Needs apt-get, desktop-file-validate, appstreamcli, xprop and ImageMagick's convert.
# Usage: debian_install.sh PACKAGE.deb VERSION TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/debian.sh"

package=$1
version=$2
transcripts=$3
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a Debian package needs root"
    exit 77
fi

# apt-get waits for another package manager's lock rather than failing at once.
apt_get() {
    DEBIAN_FRONTEND=noninteractive timeout 300 apt-get -y -q -o DPkg::Lock::Timeout=120 "$@" >>"$work/apt.log" 2>&1 ||
        fail "apt-get $*:
$(tail -20 "$work/apt.log")"
}
installed_version() { dpkg-query -W -f='${Status} ${Version}' matrix-exercise 2>/dev/null; }
known_to_dpkg() { [ -n "$(installed_version | grep -v '^unknown ok not-installed')" ]; }
purge_if_installed() { ! known_to_dpkg || apt_get purge matrix-exercise; }
# The machine's own matrix-exercise (a user's, or one left by a run of this test that was killed) is not this
# test's to replace or purge, and once replaced it could not be put back.
if known_to_dpkg; then
    echo "SKIP: matrix-exercise is on this machine already ($(installed_version)), and this test would replace and" \
        "purge it; to run this test, remove it first (apt-get purge matrix-exercise)"
    exit 77
fi
at_exit purge_if_installed

echo "case: upgrade over an older version"
# The older version: this package with a lower version number.
dpkg-deb -R "$package" "$work/older"
sed -i 's/^Version: .*/Version: 0.9.0/' "$work/older/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/older" "$work/older.deb" >/dev/null
apt_get install "$work/older.deb"
[ "$(installed_version)" = "install ok installed 0.9.0" ] || fail "the older version is not installed: $(installed_version)"
cp "$package" "$work/package.deb"
apt_get install "$work/package.deb"
[ "$(installed_version)" = "install ok installed $version" ] || fail "not upgraded to $version: $(installed_version)"
grep -qF "Unpacking matrix-exercise ($version) over (0.9.0)" "$work/apt.log" || fail "apt-get did not upgrade:
$(cat "$work/apt.log")"

echo "case: the installed desktop entry and metainfo"
expect_valid_desktop_files ""

echo "case: a transcript with no display"
exit_status=0
env -u DISPLAY /usr/bin/matrix-exercise <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
printf 'matrix-exercise: cannot show the window: no X display is set (DISPLAY is empty)\n' >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"

echo "case: the window and its icon"
start_display
/usr/bin/matrix-exercise <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 15 "$pid") || fail "the installed program showed no window: $(cat "$work/stderr")"
# A desktop finds the entry of a window by its class, and the entry's icon by name in the theme.
class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
[[ $(xprop -id "$window" WM_CLASS) == "WM_CLASS(STRING) = \"$class\", "* ]] ||
    fail "the window's class is not the desktop entry's $class: $(xprop -id "$window" WM_CLASS)"
icon_name=$(sed -n 's/^Icon=//p' "/usr/share/applications/$id.desktop")
theme_icon=/usr/share/icons/hicolor/32x32/apps/$icon_name.png
[ -f "$theme_icon" ] || fail "the desktop entry's icon $icon_name is not in the theme"
# The window's icon, 32 x 32 ARGB values, as RGBA bytes, against the theme's PNG.
xprop -id "$window" -notype 32c _NET_WM_ICON | python3 -c '
import sys
values = [int(v) for v in sys.stdin.read().split("=", 1)[1].replace(",", " ").split()]
assert values[:2] == [32, 32], values[:2]
sys.stdout.buffer.write(bytes(b for v in values[2:2 + 32 * 32] for b in ((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24)))
' >"$work/window_icon.rgba" || fail "the window has no 32 x 32 icon: $(xprop -id "$window" _NET_WM_ICON | head -c 200)"
convert "$theme_icon" -depth 8 rgba:"$work/theme_icon.rgba"
expect_same_file "$work/window_icon.rgba" "$work/theme_icon.rgba" "the window's icon"
wmctrl -i -c "$window"
wait_for_exit "$pid" 15
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the window closed: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"

echo "case: purge"
dpkg-query -L matrix-exercise >"$work/files"
apt_get purge matrix-exercise
[ -z "$(installed_version | grep -v '^unknown ok not-installed')" ] || fail "still known after purge: $(installed_version)"
# What is left of the list is a folder that other packages have too.
while IFS= read -r path; do
    [ -e "$path" ] || continue
    [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 || fail "purge left $path"
done <"$work/files"

echo "case: a package installed before this test is left as it is"
apt_get install "$work/older.deb"
exit_status=0
"$0" "$package" "$version" "$transcripts" >"$work/second_run.log" 2>&1 || exit_status=$?
[ "$exit_status" -eq 77 ] && grep -q '^SKIP: matrix-exercise is on this machine already' "$work/second_run.log" ||
    fail "with a package installed, this test ended with $exit_status, not skipped: $(cat "$work/second_run.log")"
[ "$(installed_version)" = "install ok installed 0.9.0" ] || fail "the package installed before is gone: $(installed_version)"
apt_get purge matrix-exercise
echo "PASS"
