#!/usr/bin/env bash
# The same source and SOURCE_DATE_EPOCH give the same package files, byte for byte, when built in another
# folder at another time: builds the packages once more, from a copy of the source in a folder of another
# name, and compares every file with those built before. OPTIONS go to scripts/package, as for the first build.
# Usage: reproducible.sh SOURCE_TREE PACKAGES_BUILT_BEFORE FOLDER [OPTION ...]
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

source_tree=$1
before=$2
folder=$3
"$(dirname "$0")/build_packages.sh" "$source_tree" "$folder" "${@:4}" >/dev/null
again=$folder/build/packages
[ "$(ls "$before")" = "$(ls "$again")" ] || fail "the second build made other files:
$(diff <(ls "$before") <(ls "$again"))"
for package in "$before"/*; do
    echo "case: $(basename "$package")"
    cmp "$package" "$again/$(basename "$package")" || fail "$(basename "$package") differs between the two builds"
done
echo "PASS"
