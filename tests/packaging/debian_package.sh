#!/usr/bin/env bash
# The Debian package's contents, as Debian's tools judge them: lintian finds no error and no warning; the
# desktop entry and the AppStream metainfo validate; the package's version is PACKAGE_VERSION (the version
# with its Debian release, as is the changelog's), and the metainfo's release is VERSION;
# the icon theme has a PNG of each size, of that size, and an SVG that gdk-pixbuf loads; its 32-pixel image
# is the Windows icon's picture, pixel for pixel; the man pages, in English and Russian, render without a
# warning, have as many section headings and name the same files, which are in the package; each
# translation's catalogue is, and the desktop entry and the metainfo carry its texts.
# Needs man (man-db), lintian, desktop-file-validate, appstreamcli, gdk-pixbuf-thumbnailer and ImageMagick.
# Usage: debian_package.sh PACKAGE.deb PACKAGE_VERSION VERSION WINDOWS_ICON.ico
set -euo pipefail
source "$(dirname "$0")/../harness.sh"
source "$(dirname "$0")/debian.sh"

package=$1
package_version=$2
version=$3
windows_icon=$4

echo "case: lintian"
# Lintian warns that it runs as root; its findings follow the "E:" or "W:" of each.
lintian --fail-on error,warning "$package" >"$work/lintian" 2>&1 || fail "lintian:
$(cat "$work/lintian")"

files=$work/files
dpkg-deb -x "$package" "$files"
echo "case: version"
[ "$(dpkg-deb -f "$package" Version)" = "$package_version" ] ||
    fail "the package's version is $(dpkg-deb -f "$package" Version), expected $package_version"
zcat "$files/usr/share/doc/matrix-exercise/changelog.gz" | head -1 | grep -qF "matrix-exercise ($package_version) " ||
    fail "the changelog's version is not $package_version: $(zcat "$files/usr/share/doc/matrix-exercise/changelog.gz" | head -1)"
grep -qF "<release version=\"$version\" " "$files/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo's release is not $version"

echo "case: desktop entry and metainfo"
expect_valid_desktop_files "$files"

echo "case: translations"
# Each language's catalogue where gettext looks, and its texts in the desktop entry and the metainfo.
for language in $(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS"); do
    [ -f "$files/usr/share/locale/$language/LC_MESSAGES/matrix-exercise.mo" ] || fail "no $language catalogue"
    grep -q "^Comment\[$language\]=" "$files/usr/share/applications/$id.desktop" ||
        fail "the desktop entry has no $language comment"
    grep -q "<summary xml:lang=\"$language\">" "$files/usr/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo has no $language summary"
done

echo "case: the man pages"
# Each renders without a warning in a UTF-8 locale; the two have as many section headings
# and name the same files under FILES, which are in the package, such as the window's module in the
# architecture's library folder.
man_pages=$files/usr/share/man
english=$man_pages/man1/matrix-exercise.1.gz
russian=$man_pages/ru/man1/matrix-exercise.1.gz
[ -f "$russian" ] || fail "the package has no Russian man page"
for page in "$english" "$russian"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        fail "man cannot render $page: $warnings"
    [ -z "$warnings" ] || fail "man warns of $page: $warnings"
done
zcat "$russian" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "the Russian man page is not UTF-8"
headings() { zcat "$1" | grep -cE '^\.S[HS] '; }
[ "$(headings "$russian")" = "$(headings "$english")" ] ||
    fail "the Russian man page has $(headings "$russian") section headings, the English one $(headings "$english")"
# The paths without the escapes that keep them from breaking inside a name (\%) and let them break after a folder (\:).
named_files() {
    zcat "$1" | sed -n '/^\.SH FILES/,/^\.SH /s/^\.I //p; /^\.SH ФАЙЛЫ/,/^\.SH /s/^\.I //p' | sed 's/\\[%:]//g'
}
named_files "$english" >"$work/man_files"
[ -s "$work/man_files" ] || fail "the man page names no file"
named_files "$russian" | diff "$work/man_files" - >"$work/man_files.diff" ||
    fail "the Russian man page names other files than the English one: $(cat "$work/man_files.diff")"
while IFS= read -r path; do
    [ -f "$files$path" ] || fail "the man page names $path, which is not in the package"
done <"$work/man_files"

echo "case: icons"
theme=$files/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
    icon=$theme/${size}x$size/apps/$id.png
    [ -f "$icon" ] || fail "no $size-pixel icon"
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] ||
        fail "the $size-pixel icon is $(identify -format '%m %wx%h' "$icon")"
done
# Desktops load the scalable icon through gdk-pixbuf, which knows an SVG by its content.
gdk-pixbuf-thumbnailer -s 64 "$theme/scalable/apps/$id.svg" "$work/scalable.png" ||
    fail "gdk-pixbuf cannot load the scalable icon"
[ "$(identify -format '%wx%h' "$work/scalable.png")" = 64x64 ] || fail "the scalable icon renders at $(identify -format '%wx%h' "$work/scalable.png")"
differing=$(compare -metric AE "$theme/32x32/apps/$id.png" "$windows_icon" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the 32-pixel icon and $windows_icon differ in $differing pixels"
echo "PASS"
