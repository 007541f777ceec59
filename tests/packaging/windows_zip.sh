#!/usr/bin/env bash
# The portable zip: one folder with the program, its licence and a README that fits the zip, in English and
# Russian, both texts with Windows line ends; the program is, byte for byte, the one the Wine tests test, and
# carries the version information, a manifest of the same version and MAINICON: its 32 x 32, 16-colour image
# and the sizes Windows shows elsewhere.
# Needs unzip, wrestool (icoutils) and ImageMagick's compare.
# Usage: windows_zip.sh PACKAGE.zip TESTED_PROGRAM.exe VERSION LICENSE WINDOWS_ICON.ico
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

package=$1
tested=$2
version=$3
licence=$4
windows_icon=$5
folder=$(basename "$package" .zip)

echo "case: contents"
unzip -q "$package" -d "$work/unpacked"
[ "$(cd "$work/unpacked" && find . -type f | sort)" = "./$folder/LICENSE.txt
./$folder/README.txt
./$folder/matrix-exercise.exe" ] || fail "the zip holds: $(unzip -l "$package")"
program=$work/unpacked/$folder/matrix-exercise.exe
cmp "$program" "$tested" || fail "the zip's program is not the tested $tested"
sed -z 's/\n/\r\n/g' "$licence" >"$work/licence_crlf"
expect_same_file "$work/unpacked/$folder/LICENSE.txt" "$work/licence_crlf" "the licence"
readme=$work/unpacked/$folder/README.txt
# In English, then in Russian, in UTF-8 with the byte order mark that Notepad needs to read it so.
[ "$(head -1 "$readme")" = $'\xef\xbb\xbf'"Matrix exercise $version for Windows"$'\r' ] ||
    fail "the README does not start with the byte order mark and its English title: $(head -1 "$readme" | od -c)"
[ "$(grep -n -e "needs no installation" -e "Matrix exercise $version для Windows" -e "не требует установки" "$readme" |
     cut -d: -f2-)" = "It needs no installation: this folder can live anywhere, such as on a USB stick. It writes no"$'\r'"
Matrix exercise $version для Windows"$'\r'"
Программа не требует установки: эта папка может находиться где угодно, например на USB-флешке."$'\r' ] ||
    fail "the README does not describe the zip in English, then in Russian: $(cat "$readme")"
! grep -qF -e "Apps and features" -e "Приложения и возможности" "$readme" ||
    fail "the README describes the installer: $(cat "$readme")"
iconv -f UTF-8 -t UTF-16 "$readme" >/dev/null || fail "the README is not UTF-8"
! grep -qv $'\r$' "$readme" || fail "the README has lines without CRLF"

echo "case: MAINICON"
wrestool -x --type=group_icon --name=MAINICON "$program" >"$work/mainicon.ico" || fail "the program has no MAINICON"
# The 32 x 32 image in 16 colours, then the sizes of Windows' other views and densities in 32 bits; 256 as
# PNG, with an alpha channel, as Windows reads it.
expected_images="32 32 4
16 16 32
20 20 32
24 24 32
40 40 32
48 48 32
64 64 32
256 256 32"
images=$(icotool -l "$work/mainicon.ico" | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1 \2 \3/')
[ "$images" = "$expected_images" ] || fail "MAINICON's images are:
$images"
differing=$(compare -metric AE "$work/mainicon.ico[0]" "$windows_icon" null: 2>&1) || true
[ "$differing" = 0 ] || fail "MAINICON's 32 x 32 image and $windows_icon differ in $differing pixels"
largest=$(wrestool -l --type=icon "$program" | tail -1 | sed -E 's/.*--name=([0-9]+).*/\1/')
wrestool -x --raw --type=icon --name="$largest" "$program" >"$work/largest.png"
[ "$(identify -format '%m %wx%h %[channels]' "$work/largest.png" 2>&1)" = "PNG 256x256 srgba" ] ||
    fail "MAINICON's last image is $(identify -format '%m %wx%h %[channels]' "$work/largest.png" 2>&1)"

echo "case: version information"
# The strings of VS_VERSION_INFO, which are UTF-16: each name followed by its value.
wrestool -x --raw --type=version "$program" | strings -e l >"$work/version"
for pair in "FileVersion $version.0" "ProductVersion $version.0" "LegalCopyright $(grep -m1 '^Copyright ' "$licence")" \
            "CompanyName The matrix-exercise developers" "ProductName Matrix exercise"; do
    [ "$(grep -xF -A1 "${pair%% *}" "$work/version" | tail -1)" = "${pair#* }" ] ||
        fail "the version information's ${pair%% *} is not '${pair#* }': $(cat "$work/version")"
done
wrestool -x --raw --type=24 "$program" >"$work/manifest"
grep -qF "<assemblyIdentity type=\"win32\" name=\"matrix-exercise\" version=\"$version.0\"" "$work/manifest" ||
    fail "the manifest's identity is not of version $version.0: $(grep assemblyIdentity "$work/manifest")"
echo "PASS"
