#!/usr/bin/env bash
# Builds the packages as a user would from a fresh clone: copies the files git has for the source tree (the
# working tree's version of each, untracked ones that are not ignored included) into FOLDER/source, then runs
# its scripts/package into FOLDER/build; the packages land in FOLDER/build/packages. SOURCE_DATE_EPOCH must
# be set, so that two such builds can be compared. OPTIONS go to scripts/package (--debian-only).
# Usage: build_packages.sh SOURCE_TREE FOLDER [OPTION ...]
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

source_tree=$1
folder=$2
[ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "SOURCE_DATE_EPOCH is not set"
rm -rf "$folder"
mkdir -p "$folder/source"
# A file deleted in the working tree but still in the index is skipped, as a clone of the change would lack it.
git -C "$source_tree" ls-files -z --cached --others --exclude-standard |
    (cd "$source_tree" && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) |
    tar -C "$folder/source" -xf -
"$folder/source/scripts/package" "${@:3}" "$folder/build" >"$work/package.log" 2>&1 ||
    fail "scripts/package failed:
$(tail -40 "$work/package.log")"
ls -l "$folder/build/packages"
echo "PASS"
