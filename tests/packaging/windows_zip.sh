#!/usr/bin/env bash
# The portable zip: one folder with the program, its licence and a README that fits the zip, both texts with
# Windows line ends; the program is, byte for byte, the one the Wine tests test, and carries the version
# information, a manifest of the same version and the 32 x 32, 16-colour MAINICON.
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
grep -qF "$version" "$readme" || fail "the README does not name version $version"
grep -qF "needs no installation" "$readme" || fail "the README does not describe the zip: $(cat "$readme")"
! grep -qF "Apps and features" "$readme" || fail "the README describes the installer: $(cat "$readme")"
! grep -qv $'\r$' "$readme" || fail "the README has lines without CRLF"

echo "case: MAINICON"
wrestool -x --type=group_icon --name=MAINICON "$program" >"$work/mainicon.ico" || fail "the program has no MAINICON"
# The icon directory's one entry: width, height and colour count at bytes 6 to 8, bits a pixel at 12.
[ "$(od -A n -t u1 -j 4 -N 10 "$work/mainicon.ico" | tr -s ' ')" = " 1 0 32 32 16 0 1 0 4 0" ] ||
    fail "MAINICON is not one 32 x 32 image in 16 colours: $(od -A d -t u1 -N 22 "$work/mainicon.ico")"
differing=$(compare -metric AE "$work/mainicon.ico" "$windows_icon" null: 2>&1) || true
[ "$differing" = 0 ] || fail "MAINICON and $windows_icon differ in $differing pixels"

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
