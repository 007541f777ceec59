#!/usr/bin/env bash
# Builds the Windows installer of an older version for the upgrade test: from a copy of the packages' source,
# with project()'s version set to VERSION and one more file, NOTES-VERSION.txt, that the current version
# does not install; the installer lands in FOLDER/build/packages.
# Usage: build_older_installer.sh PACKAGES_SOURCE FOLDER VERSION
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

source_tree=$1
mkdir -p "$2"
folder=$(cd "$2" && pwd)
version=$3
rm -rf "${folder:?}/source" "$folder/build"
cp -r "$source_tree" "$folder/source"
sed -i "s/^project(matrix-exercise VERSION [0-9.]*/project(matrix-exercise VERSION $version/" "$folder/source/CMakeLists.txt"
grep -q "^project(matrix-exercise VERSION $version " "$folder/source/CMakeLists.txt" ||
    fail "no project() line with the version in $folder/source/CMakeLists.txt"
echo "install(FILES LICENSE DESTINATION . RENAME NOTES-$version.txt)" >>"$folder/source/CMakeLists.txt"
build=$folder/build
{
    cmake -S "$folder/source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$folder/source/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF &&
        cmake --build "$build" &&
        (cd "$build" && cpack -G NSIS)
} >"$work/build.log" 2>&1 || fail "the build of version $version failed:
$(tail -40 "$work/build.log")"
ls -l "$build/packages"
echo "PASS"
