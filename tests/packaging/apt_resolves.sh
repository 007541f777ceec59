#!/usr/bin/env bash
# A package for another architecture, asked of apt's resolver as a machine of that architecture with only apt
# would ask it: against the archive of the Debian release this machine runs, for that architecture alone,
# with nothing installed, `apt-get install ./PACKAGE.deb` is accepted, with the package among what it would
# install. apt only simulates, with package lists and a status of this test's own: nothing of this machine's
# apt changes. Needs apt-get and the network to Debian's archive.
# Usage: apt_resolves.sh PACKAGE.deb ARCHITECTURE
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

package=$1
architecture=$2
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
touch "$work/status"
cat >"$work/sources.list" <<EOF
deb http://deb.debian.org/debian $release main
deb http://deb.debian.org/debian $release-updates main
deb http://deb.debian.org/debian-security $release-security main
EOF
options=(-o "APT::Architecture=$architecture" -o "APT::Architectures::=$architecture" -o "Dir::State::status=$work/status"
         -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoLocking=1)

echo "case: $release's $architecture archive"
timeout 300 apt-get -q "${options[@]}" update >"$work/update.log" 2>&1 || fail "apt-get update failed:
$(tail -20 "$work/update.log")"
cp "$package" "$work/$(basename "$package")"
(cd "$work" && timeout 120 apt-get -s "${options[@]}" install "./$(basename "$package")") >"$work/install.log" 2>&1 ||
    fail "apt's resolver does not accept $(basename "$package") on $release for $architecture:
$(tail -20 "$work/install.log")"
grep -q "^Inst matrix-exercise " "$work/install.log" || fail "apt would not install the package:
$(cat "$work/install.log")"
echo "PASS"
