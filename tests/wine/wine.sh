# Sourced first by the Wine tests, with ../harness.sh: Wine with a fresh prefix in the scratch folder, booted at
# the start, whose processes all go at the end, before the display they use; a bound for each step once it is
# up, and the probe's reading of the form's layout.
# Needs wine64, wineserver, wineboot and setarch.

# Wine's loader lies at a fixed address (0x7d000000), and the kernel puts its heap at random anywhere in the
# GiB above it. Now and then the heap covers the page where Wine maps what it shares with its server
# (0x7ffe0000), and that Windows process never starts ("failed to map the shared user data"): cmd, reg or an
# installer, in about one run in twenty of the installer's test, which starts a few hundred. So a test, and
# every Wine process it starts, runs without the kernel's address randomisation (ADDR_NO_RANDOMIZE, which exec
# keeps), and the heap lies right after the loader. Where a sandbox forbids that, the test runs as it is.
if ! (( 0x$(cat /proc/$$/personality) & 0x0040000 )); then
    if setarch -R true 2>/dev/null; then
        exec setarch -R "$0" "$@"
    fi
    echo "note: address randomisation stays on (setarch -R is not allowed here): a Wine process may fail to start"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
# wine, wineboot and winepath run Wine's 64-bit loader, whatever wine32 is installed: see bin/wine.
PATH=$(cd "$(dirname "${BASH_SOURCE[0]}")/bin" && pwd):$PATH

readonly kBootSeconds=300  # booting a fresh prefix takes up to a minute
# One step once Wine is up: a run of the program, or a start of its window, its console or cmd; each takes a
# second or two at most.
readonly kSeconds=30

export WINEPREFIX=$work/prefix
# Wine makes the folder of its server's socket and lock in TMPDIR (else in /tmp) and leaves it behind.
export TMPDIR=$work
export WINEDEBUG=-all
# No dialogs offering to install .NET or the HTML engine, and no menu entries written into $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
at_exit stop_wine

# Ends the prefix's wineserver and with it every Windows process it runs, ours and Wine's own.
stop_wine() {
    if [ -d "$WINEPREFIX" ]; then
        timeout 30 wineserver -k 2>/dev/null || true
    fi
}

# Boots a fresh prefix. Under load, Wine's setup of a new prefix now and then fails (wineboot ends with
# "could not load kernel32.dll" or "ShellExecuteEx failed"), and no program starts there; the setup is then
# done once more in a new prefix.
start_wine() {
    boot_prefix && return 0
    echo "wineboot failed, so once more in a new prefix: $(tail -3 "$work/wineboot.log")"
    stop_wine
    rm -rf "$WINEPREFIX"
    boot_prefix || fail "wineboot failed: $(cat "$work/wineboot.log")"
}

# A wineserver that stays up until the end spares each run of a program the start of a Wine session, which
# takes seconds.
boot_prefix() {
    mkdir "$WINEPREFIX" &&
        timeout 30 wineserver -p &&
        timeout "$kBootSeconds" wineboot --init >"$work/wineboot.log" 2>&1
}

# with_crlf FILE: FILE's text with Windows line ends, as the Windows program reads and writes it.
with_crlf() {
    sed -z 's/\n/\r\n/g' "$1"
}

# start_program [INPUT]: starts the program, at $program, in the background, reading INPUT (a file or a pipe;
# without one, with standard input closed) and writing $work/stdout and $work/stderr; sets pid.
start_program() {
    if [ $# -gt 0 ]; then
        wine "$program" <"$1" >"$work/stdout" 2>"$work/stderr" &
    else
        wine "$program" <&- >"$work/stdout" 2>"$work/stderr" &
    fi
    pid=$!
    track "$pid"
}

# wait_for_form1: sets window to the id of Form1 once the program, at $pid, shows it; fails if the program
# ends first or the window does not show within kSeconds.
wait_for_form1() {
    window=$(wait_for_window Form1 "$kSeconds" "$pid") || fail "the program showed no window"
}

# probe_layout: Form1's frame and controls as the probe, at $probe, reads them through Win32 (under Wine the
# X window is only the client area).
probe_layout() {
    timeout 20 wine "$probe" window Form1 | tr -d '\r'
}
