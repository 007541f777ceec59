#!/usr/bin/env bash
# A Debian package cross-built for another architecture, beside the one built for this machine: lintian finds
# no error and no warning; its Architecture is that architecture, and its dependencies name, for every library
# its binaries need, this machine's package of that architecture that holds it. It has the same files, with
# the same modes, the library folder being the architecture's multiarch folder; each file has the same bytes
# but the binaries, whose ELF headers name MACHINE (as readelf says it), and the man pages, English and Russian,
# which name the module in that folder.
# Needs lintian, dpkg-architecture (dpkg-dev) and readelf.
# Usage: cross_package.sh PACKAGE.deb ARCHITECTURE MACHINE NATIVE_PACKAGE.deb
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

package=$1
architecture=$2
machine=$3
native_package=$4
triplet=$(dpkg-architecture -a "$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
native_triplet=$(dpkg-architecture -a "$(dpkg-deb -f "$native_package" Architecture)" -qDEB_HOST_MULTIARCH 2>/dev/null)

echo "case: lintian"
lintian --fail-on error,warning "$package" >"$work/lintian" 2>&1 || fail "lintian:
$(cat "$work/lintian")"

echo "case: architecture"
[ "$(dpkg-deb -f "$package" Architecture)" = "$architecture" ] ||
    fail "the package's architecture is $(dpkg-deb -f "$package" Architecture), expected $architecture"

files=$work/files
native_files=$work/native_files
dpkg-deb -x "$package" "$files"
dpkg-deb -x "$native_package" "$native_files"
binaries=(usr/bin/matrix-exercise "usr/lib/$triplet/matrix-exercise/matrix-exercise-fltk.so"
          "usr/lib/$triplet/matrix-exercise/matrix-exercise-accessibility.so")

echo "case: dependencies"
depends=$(dpkg-deb -f "$package" Depends)
# Package names, without their versions: "libc6 (>= 2.34), libx11-6" gives "libc6 libx11-6".
depended_on=" $(sed -E 's/ \([^)]*\)//g; s/,//g' <<<"$depends") "
for binary in "${binaries[@]}"; do
    [ -f "$files/$binary" ] || fail "the package has no $binary"
    for library in $(readelf --dynamic --wide "$files/$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        holder=$(dpkg-query -S "*/$library" 2>/dev/null | sed -n "s/^\([^:]*\):$architecture: .*/\1/p" | head -1)
        [ -n "$holder" ] || fail "no package of $architecture here holds $library, which $binary needs"
        [[ $depended_on == *" $holder "* ]] ||
            fail "the dependencies '$depends' lack $holder, which holds $library for $binary"
    done
done

echo "case: the same files"
# Each file's mode, owner and path, the library folder named as in this package.
listing() { dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }' | sed "s|/lib/$2/|/lib/$triplet/|" | sort; }
diff <(listing "$native_package" "$native_triplet") <(listing "$package" "$triplet") >"$work/listing.diff" ||
    fail "the packages differ in their files (< $native_package, > $package):
$(cat "$work/listing.diff")"
man_pages=(usr/share/man/man1/matrix-exercise.1.gz usr/share/man/ru/man1/matrix-exercise.1.gz)
while IFS= read -r file; do
    native_file=$native_files/$(sed "s|^usr/lib/$triplet/|usr/lib/$native_triplet/|" <<<"$file")
    case $file in
        "${binaries[0]}" | "${binaries[1]}" | "${binaries[2]}")
            built_for=$(readelf --file-header "$files/$file" | sed -n 's/^ *Machine: *//p')
            [ "$built_for" = "$machine" ] || fail "$file is built for $built_for, expected $machine" ;;
        "${man_pages[0]}" | "${man_pages[1]}")
            zcat "$files/$file" | sed 's/\\[%:]//g' |
                grep -qxF ".I /usr/lib/$triplet/matrix-exercise/matrix-exercise-fltk.so" ||
                fail "the man page $file does not name the module in /usr/lib/$triplet" ;;
        *)
            cmp -s "$files/$file" "$native_file" || fail "$file differs from the $native_package's" ;;
    esac
done < <(cd "$files" && find . -type f | sed 's|^\./||')
echo "PASS"
