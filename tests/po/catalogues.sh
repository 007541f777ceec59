#!/usr/bin/env bash
# Each language's translation is complete and sound: every message of the catalogue that the build collected
# from the code and the desktop files is translated, none fuzzy (msgcmp counts an untranslated or fuzzy one as
# missing), and msgfmt's checks pass. The program's messages in Russian convert whole to each character set
# a Russian terminal or console may use, so that gettext never writes a question mark for a letter there.
# Usage: catalogues.sh PO_FOLDER TEMPLATE
set -euo pipefail
po=$1
template=$2
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

while read -r language; do
    case $language in '#'* | '') continue ;; esac
    msgcmp "$po/$language.po" "$template" || fail "$language.po does not translate every message of the code"
    msgfmt --check --output-file=/dev/null "$po/$language.po" || fail "$language.po fails msgfmt's checks"
done <"$po/LINGUAS"

# Only the code's messages: the desktop entry and the metainfo are UTF-8 files, and may use any character.
code_messages=$(msggrep --location='app/*' --location='exercise/*' --location='runtime/*' \
    --location='forms/*' "$po/ru.po")
for character_set in KOI8-R ISO-8859-5 CP866 CP1251; do
    msgconv --to-code="$character_set" <<<"$code_messages" >/dev/null ||
        fail "the program's Russian messages do not convert to $character_set"
done
[ "$failed" -eq 0 ] && echo PASS
