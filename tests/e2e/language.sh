#!/usr/bin/env bash
# The program speaks the language of the locale's messages category, as the environment sets it (LANGUAGE,
# LC_ALL, LC_MESSAGES, LANG), in the locale's character set, and so do the system's reasons it quotes; where
# that character set has no Cyrillic letters, or the locale is C, it speaks English. The dialogue's bytes stay
# the same. The locales are built here, in the scratch folder, as the machine may lack them; the
# system's reasons in Russian come from the C library's translations (Debian package locales).
# Usage: language.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../harness.sh"

program=$1
build_locales ru_RU.UTF-8 ru_RU.KOI8-R en_US.UTF-8

# run ENVIRONMENT... -- ARGUMENT...: the program in a clean environment with only the given variables, its
# standard output full, so that it fails with its message and the system's reason; that message, in UTF-8.
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    local exit_status=0
    env -i PATH="$PATH" LOCPATH="$work/locale" "${settings[@]}" timeout 15 "${runner[@]}" "$program" "$@" \
        </dev/null >/dev/full 2>"$work/stderr" || exit_status=$?
    [ "$exit_status" -eq 1 ] || fail "${settings[*]}: exit status $exit_status, expected 1"
}

# The C library's own words for the error, in Russian.
full_in_russian=$(env -i LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8 python3 -c \
    'import locale, os; locale.setlocale(locale.LC_ALL, ""); print(os.strerror(28))')
readonly russian="matrix-exercise: не удаётся писать в стандартный вывод: $full_in_russian"
readonly english="matrix-exercise: cannot write to standard output: No space left on device"
# The message, in UTF-8, is EXPECTED; with another character set, the bytes are that set's (and no UTF-8).
expect_message() {
    local what=$1 expected=$2 character_set=${3:-UTF-8}
    iconv -f "$character_set" -t UTF-8 "$work/stderr" >"$work/message" ||
        fail "$what: the message is not $character_set: $(od -c "$work/stderr" | head -5)"
    [ "$(cat "$work/message")" = "$expected" ] || fail "$what: the message reads: $(cat "$work/message")"
    if [ "$character_set" != UTF-8 ] && iconv -f UTF-8 -t UTF-8 "$work/stderr" >/dev/null 2>&1; then
        fail "$what: the message is UTF-8, not $character_set"
    fi
}

# Which variable decides, as gettext takes them: LANGUAGE before the locale, LC_ALL before LC_MESSAGES
# before LANG; LANGUAGE is not taken where the locale is C (nor C.UTF-8, with Debian 13's C library).
echo "case: which language"
run LANG=ru_RU.UTF-8 -- --version && expect_message "LANG=ru_RU.UTF-8" "$russian"
run LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8 -- --version && expect_message "LC_MESSAGES" "$russian"
run LANG=en_US.UTF-8 LANGUAGE=ru -- --version && expect_message "LANGUAGE=ru" "$russian"
run LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8 -- --version && expect_message "LC_ALL=C.UTF-8" "$english"
run LC_ALL=C LANGUAGE=ru -- --version && expect_message "LC_ALL=C, LANGUAGE=ru" "$english"
run LANG=ru_RU.UTF-8 LANGUAGE=en -- --version && expect_message "LANGUAGE=en" "$english"

echo "case: the locale's character set"
run LANG=ru_RU.KOI8-R -- --version && expect_message "KOI8-R" "$russian" KOI8-R
# Russian messages in an ASCII character set would be question marks: English instead, the reason too.
run LANG=C LC_MESSAGES=ru_RU.UTF-8 -- --version && expect_message "LC_CTYPE=C" "$english"

echo "case: the usage in Russian"
env -i PATH="$PATH" LOCPATH="$work/locale" LANG=ru_RU.UTF-8 "${runner[@]}" "$program" --help >"$work/usage"
head -n 1 "$work/usage" | grep -qxF "Использование: matrix-exercise" ||
    fail "the Russian usage starts with $(head -n 1 "$work/usage")"

echo "case: a message of the dialogue, and the dialogue's own bytes"
for locale in C ru_RU.UTF-8; do
    env -i PATH="$PATH" LOCPATH="$work/locale" LANG="$locale" DISPLAY= timeout 15 "${runner[@]}" "$program" \
        </dev/null >"$work/stdout.$locale" 2>"$work/stderr" || true
    head -n 1 "$work/stderr" >"$work/first_message.$locale"
done
expect_same_file "$work/stdout.ru_RU.UTF-8" "$work/stdout.C" "the dialogue in Russian"
grep -qxF "matrix-exercise: не удалось прочитать выбор: стандартный ввод закончился; это и все следующие значения принимаются равными 0" \
    "$work/first_message.ru_RU.UTF-8" || fail "the dialogue's message in Russian: $(cat "$work/first_message.ru_RU.UTF-8")"
echo "PASS"
