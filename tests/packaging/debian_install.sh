#!/usr/bin/env bash
# The Debian package installed as a user installs it, in a fresh root of the Debian release it was built on
# (mmdebstrap's, with only apt), with apt-get from that release's archive: over an older version it upgrades;
# the installed program runs a transcript with no display to its exact bytes and, on an X display, shows Form1,
# whose class the desktop entry names and whose icon is the theme's 32-pixel PNG; the installed desktop entry
# and metainfo validate; purging it leaves no file of it behind. This machine's own packages stay as they are.
# Needs root (chroot and mounts): it skips (77) otherwise. Needs mmdebstrap, desktop-file-validate,
# appstreamcli, xprop and ImageMagick's convert.
# Usage: debian_install.sh PACKAGE.deb VERSION TRANSCRIPT_FOLDER
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/debian.sh"

package=$1
version=$2
transcripts=$3
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a root to install the package in needs root"
    exit 77
fi
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

root=$work/root
mounts=(proc sys dev dev/pts dev/shm)
# Its processes end by id, then its mounts, newest first; harness.sh then removes the folder.
leave_root() {
    local pid i
    for pid in $(ls /proc | grep -x '[0-9]*'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        mountpoint -q "$root/${mounts[i]}" && umount -l "$root/${mounts[i]}"
    done
    return 0
}
at_exit leave_root
echo "case: a fresh root of Debian $release"
timeout 600 mmdebstrap --variant=apt "$release" "$root" "deb http://deb.debian.org/debian $release main" \
    "deb http://deb.debian.org/debian $release-updates main" \
    "deb http://deb.debian.org/debian-security $release-security main" >"$work/mmdebstrap.log" 2>&1 ||
    fail "mmdebstrap failed: $(tail -20 "$work/mmdebstrap.log")"
mount -t proc proc "$root/proc" && mount -t sysfs sys "$root/sys" && mount --bind /dev "$root/dev" &&
    mount --bind /dev/pts "$root/dev/pts" && mount -t tmpfs shm "$root/dev/shm" || fail "mounting in the root failed"
# in_root COMMAND...: as a user's shell would run it there, on this test's X display if there is one.
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}
apt_get() {
    in_root DEBIAN_FRONTEND=noninteractive timeout 600 apt-get -y -q "$@" >>"$work/apt.log" 2>&1 ||
        fail "apt-get $*:
$(tail -20 "$work/apt.log")"
}
installed_version() { in_root dpkg-query -W -f='${Status} ${Version}' matrix-exercise 2>/dev/null; }
apt_get update

echo "case: upgrade over an older version"
# The older version: this package with a lower version number.
dpkg-deb -R "$package" "$work/older"
sed -i 's/^Version: .*/Version: 0.9.0/' "$work/older/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/older" "$root/tmp/older.deb" >/dev/null
apt_get install /tmp/older.deb
[ "$(installed_version)" = "install ok installed 0.9.0" ] || fail "the older version is not installed: $(installed_version)"
cp "$package" "$root/tmp/$(basename "$package")"
apt_get install "/tmp/$(basename "$package")"
[ "$(installed_version)" = "install ok installed $version" ] || fail "not upgraded to $version: $(installed_version)"
grep -qF "Unpacking matrix-exercise ($version) over (0.9.0)" "$work/apt.log" || fail "apt-get did not upgrade:
$(cat "$work/apt.log")"

echo "case: the installed desktop entry and metainfo"
expect_valid_desktop_files "$root"

echo "case: a transcript with no display"
exit_status=0
in_root /usr/bin/matrix-exercise <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" || exit_status=$?
[ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1: $(cat "$work/stderr")"
expect_same_file "$work/stdout" "$transcripts/symmetric.out" "standard output"
printf 'matrix-exercise: cannot show the window: no X display is set (DISPLAY is empty)\n' >"$work/expected_stderr"
expect_same_file "$work/stderr" "$work/expected_stderr" "standard error"

echo "case: the window and its icon"
# The display is this machine's; the root's program reaches it by its abstract socket name.
start_display
in_root /usr/bin/matrix-exercise <"$transcripts/symmetric.in" >"$work/stdout" 2>"$work/stderr" &
pid=$!
track "$pid"
window=$(wait_for_window Form1 15 "$pid") || fail "the installed program showed no window: $(cat "$work/stderr")"
# A desktop finds the entry of a window by its class, and the entry's icon by name in the theme.
class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
[[ $(xprop -id "$window" WM_CLASS) == "WM_CLASS(STRING) = \"$class\", "* ]] ||
    fail "the window's class is not the desktop entry's $class: $(xprop -id "$window" WM_CLASS)"
icon_name=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$id.desktop")
theme_icon=$root/usr/share/icons/hicolor/32x32/apps/$icon_name.png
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
in_root dpkg-query -L matrix-exercise >"$work/files"
apt_get purge matrix-exercise
[ -z "$(installed_version | grep -v '^unknown ok not-installed')" ] || fail "still known after purge: $(installed_version)"
# What is left of the list is a folder that other packages have too.
while IFS= read -r path; do
    [ -e "$root$path" ] || continue
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 || fail "purge left $path"
done <"$work/files"
echo "PASS"
