#!/usr/bin/env python3
"""Start-up benchmark of matrix-exercise against references that lack its layers.

Each run starts one program through bench's launcher, the keyboard path's input piped in, on the X display in
DISPLAY, and takes on the monotonic clock: the exec, the first line on standard output (the prompt), the
dialogue's last byte, and the moment the window "Form1" is viewable, as window_watcher reads it from the X
server's events. The window is then closed as a user closes it, and the launcher reports the program's peak
memory from wait4. The program runs twice: where no bus is announced (a bare X server), and on a desktop
whose accessibility bus is up, where it puts its window on that bus for screen readers. Where the build's FLTK
speaks Wayland, the program and the bare FLTK window also run on a headless sway, which tells when it maps the
window, on the window's first frame. Programs that are compared run in the same round, rounds interleaved and
alternating which goes first; a ratio is taken per round, and the table shows medians with quartiles.

Run it through bench/run, which builds the programs and provides the display and a scratch folder.
"""

import argparse
import json
import os
import selectors
import shutil
import socket
import struct
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

WINDOW_NAME = "Form1"
RUN_SECONDS = 60  # one run, under Wine too; a run takes well under a second
WATCHER_READY_SECONDS = 10
STOP_SECONDS = 5
WINE_BOOT_SECONDS = 300  # booting a fresh prefix takes up to a minute
# A viewable window stays up this long before it is closed, so that it is drawn and the peak memory
# includes drawing it.
SHOWN_SECONDS = 0.3
TRANSCRIPT = Path(__file__).resolve().parent.parent / "tests" / "transcripts" / "all_minus_one"
# wine, wineboot and winepath that run Wine's 64-bit loader, whatever wine32 is installed.
WINE_BIN = Path(__file__).resolve().parent.parent / "tests" / "wine" / "bin"


class BenchmarkError(Exception):
    pass


@dataclass
class Program:
    name: str
    command: list[str]
    input: bytes
    output: bytes  # its whole standard output, which every run must match
    has_window: bool
    env: dict | None = None  # the environment of its own, if it needs one
    on_wayland: bool = False  # its window on sway, not on the X display


@dataclass
class Run:
    """One run's moments in nanoseconds after the exec, and its peak memory."""
    first_line: int | None  # None when the program writes nothing
    last_byte: int | None
    viewable: int | None  # None when the program has no window
    max_rss_kib: int


def stop(process):
    """Ends a process this driver started, politely, then for good."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=STOP_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=STOP_SECONDS)


class Watcher:
    """window_watcher, started before the program so that it sees the window's first event."""

    def __init__(self, path):
        self.process = subprocess.Popen([path, WINDOW_NAME], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        with selectors.DefaultSelector() as selector:
            selector.register(self.process.stdout, selectors.EVENT_READ)
            if not selector.select(WATCHER_READY_SECONDS) or self.process.stdout.readline() != b"ready\n":
                stop(self.process)
                raise BenchmarkError("window_watcher did not start watching the display")
        self.events = self.process.stdout

    def stop(self):
        stop(self.process)

    def viewable_at(self):
        words = self.process.stdout.readline().split()
        if len(words) != 2 or words[0] != b"viewable":
            raise BenchmarkError(f"window_watcher ended without seeing the window '{WINDOW_NAME}' viewable")
        return int(words[1])

    def close_window(self):
        self.process.stdin.write(b"close\n")
        self.process.stdin.flush()


class SwayWatcher:
    """sway's window events, over its IPC socket: sway maps a window, and tells of the new window, once the
    window has committed its first frame. Subscribed before the program starts, so that it sees that event;
    the window is closed through sway, as its close request does."""

    MAGIC = b"i3-ipc"
    RUN_COMMAND, SUBSCRIBE = 0, 2
    WINDOW_EVENT = 0x80000003

    def __init__(self, socket_path):
        self.events = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.events.settimeout(WATCHER_READY_SECONDS)
        self.events.connect(socket_path)
        self.send(self.SUBSCRIBE, b'["window"]')
        kind, reply = self.receive()
        if kind != self.SUBSCRIBE or not json.loads(reply).get("success"):
            self.stop()
            raise BenchmarkError(f"sway refused the subscription to its window events: {reply!r}")
        self.events.settimeout(RUN_SECONDS)
        self.window_id = None

    def send(self, kind, payload):
        self.events.sendall(self.MAGIC + struct.pack("<II", len(payload), kind) + payload)

    def receive_exactly(self, size):
        data = b""
        while len(data) < size:
            chunk = self.events.recv(size - len(data))
            if not chunk:
                raise BenchmarkError("sway closed its IPC socket")
            data += chunk
        return data

    def receive(self):
        header = self.receive_exactly(len(self.MAGIC) + 8)
        size, kind = struct.unpack("<II", header[len(self.MAGIC):])
        return kind, self.receive_exactly(size)

    def stop(self):
        self.events.close()

    def viewable_at(self):
        while True:
            kind, payload = self.receive()
            now = time.monotonic_ns()
            event = json.loads(payload)
            if kind == self.WINDOW_EVENT and event["change"] == "new":
                self.window_id = event["container"]["id"]
                return now

    def close_window(self):
        self.send(self.RUN_COMMAND, f"[con_id={self.window_id}] kill".encode())


class Launched:
    """A program started by the launcher, its input in a pipe. Its output and the launcher's report are read
    as they arrive, each stamped with the time it came."""

    def __init__(self, launcher, program, env, stderr):
        input_read, input_write = os.pipe()
        os.write(input_write, program.input)  # far below a pipe's capacity, so this does not block
        os.close(input_write)
        report_read, report_write = os.pipe()
        self.process = subprocess.Popen([launcher, str(report_write), *program.command], stdin=input_read,
                                        stdout=subprocess.PIPE, stderr=stderr, env=env, pass_fds=[report_write])
        os.close(input_read)
        os.close(report_write)
        self.report = os.fdopen(report_read, "rb")
        self.output = b""
        self.first_line = None
        self.last_byte = None
        self.exec = None
        self.ended = None  # the exit status and peak memory

    def read_output(self):
        """Takes what the program wrote; False at the end of its output."""
        chunk = os.read(self.process.stdout.fileno(), 65536)
        now = time.monotonic_ns()
        if not chunk:
            return False
        if self.first_line is None and b"\n" in chunk:
            self.first_line = now
        self.output += chunk
        self.last_byte = now
        return True

    def read_report(self):
        """Takes one line of the launcher's report; False at its end, when the launcher has exited."""
        words = self.report.readline().split()
        if not words:
            return False
        if words[0] == b"exec":
            self.exec = int(words[1])
        elif words[0] == b"ended":
            self.ended = int(words[1]), int(words[2])
        return True

    def close(self):
        stop(self.process)  # normally gone already; a program still running dies with its launcher
        self.report.close()
        self.process.stdout.close()


def start_watcher(program, paths):
    if not program.has_window:
        return None
    return SwayWatcher(paths["sway_socket"]) if program.on_wayland else Watcher(paths["window_watcher"])


def run_once(program, paths, env, work):
    """Runs the program once to its end. A window, once viewable and drawn, is closed as a user closes it."""
    stderr_path = work / "stderr"
    watcher = start_watcher(program, paths)
    try:
        with open(stderr_path, "wb") as stderr:
            launched = Launched(paths["launcher"], program, program.env or env, stderr)
        try:
            viewable = follow(program, launched, watcher)
        finally:
            launched.close()
    finally:
        if watcher:
            watcher.stop()
    check_run(program, launched, viewable, stderr_path.read_bytes().decode(errors="replace").strip())

    def since_exec(moment):
        return None if moment is None else moment - launched.exec

    return Run(since_exec(launched.first_line), since_exec(launched.last_byte), since_exec(viewable),
               launched.ended[1])


def follow(program, launched, watcher):
    """Reads the program's output, the launcher's report and the watcher's news until the program and its
    launcher have ended; returns when the window was viewable (None if it never was)."""
    deadline = time.monotonic() + RUN_SECONDS
    viewable = None
    close_at = None
    with selectors.DefaultSelector() as selector:
        selector.register(launched.process.stdout, selectors.EVENT_READ, launched.read_output)
        selector.register(launched.report, selectors.EVENT_READ, launched.read_report)
        if watcher:
            selector.register(watcher.events, selectors.EVENT_READ, None)
        open_streams = 2
        while open_streams:
            now = time.monotonic()
            if now >= deadline:
                raise BenchmarkError(f"{program.name} did not end within {RUN_SECONDS} s")
            for key, _ in selector.select(min(deadline, close_at or deadline) - now):
                if key.data is None:
                    viewable = watcher.viewable_at()
                    close_at = time.monotonic() + SHOWN_SECONDS
                    selector.unregister(key.fileobj)
                elif not key.data():
                    selector.unregister(key.fileobj)
                    open_streams -= 1
            if close_at is not None and time.monotonic() >= close_at:
                watcher.close_window()
                close_at = None
    return viewable


def check_run(program, launched, viewable, errors):
    """A run counts only if the program did its whole job and every moment it has was seen."""
    if launched.exec is None or launched.ended is None:
        raise BenchmarkError(f"{program.name}: the launcher did not report the run; standard error: {errors}")
    status = launched.ended[0]
    if status != 0:
        raise BenchmarkError(f"{program.name} ended with status {status}; standard error: {errors}")
    if launched.output != program.output:
        raise BenchmarkError(f"{program.name} wrote other output than expected: {launched.output[:300]!r}")
    if program.has_window and viewable is None:
        raise BenchmarkError(f"{program.name} ended without its window being seen viewable")
    # The dialogue's end is its last byte; that comes before the window, and nothing is written after it.
    if program.has_window and program.output and launched.last_byte > viewable:
        raise BenchmarkError(f"{program.name} wrote to standard output after its window was viewable")


def run_rounds(programs, rounds, paths, env, work):
    """A warm-up round, unrecorded, then every program once per round; odd rounds run them in reverse order,
    so that no program always goes first."""
    runs = {program.name: [] for program in programs}
    for program in programs:
        run_once(program, paths, env, work)
    for round_number in range(rounds):
        order = programs if round_number % 2 == 0 else programs[::-1]
        for program in order:
            runs[program.name].append(run_once(program, paths, env, work))
        print(f"  round {round_number + 1} of {rounds}", file=sys.stderr)
    return runs


WITH_BUS = "with a11y bus"


def linux_programs(paths, env, session_bus):
    """The program also runs with the session bus, whose accessibility bus is up, where env has no bus."""
    keyboard = TRANSCRIPT.with_suffix(".in").read_bytes()
    transcript = TRANSCRIPT.with_suffix(".out").read_bytes()
    return [Program("matrix-exercise", [paths["program"]], keyboard, transcript, True),
            Program(WITH_BUS, [paths["program"]], keyboard, transcript, True,
                    dict(env, DBUS_SESSION_BUS_ADDRESS=session_bus)),
            Program("console_only", [paths["console_only"]], keyboard, transcript, False),
            Program("bare_fltk", [paths["bare_fltk"]], b"", b"", True)]


ON_WAYLAND, BARE_ON_WAYLAND = "matrix-exercise, sway", "bare_fltk, sway"


def wayland_programs(paths, env, wayland_display):
    """The program and the bare window on sway: FLTK 1.4 takes Wayland where WAYLAND_DISPLAY names a compositor."""
    keyboard = TRANSCRIPT.with_suffix(".in").read_bytes()
    transcript = TRANSCRIPT.with_suffix(".out").read_bytes()
    wayland_env = {name: value for name, value in env.items() if name not in ("DISPLAY", "FLTK_BACKEND")}
    wayland_env["WAYLAND_DISPLAY"] = wayland_display
    return [Program(ON_WAYLAND, [paths["program"]], keyboard, transcript, True, wayland_env, on_wayland=True),
            Program(BARE_ON_WAYLAND, [paths["bare_fltk"]], b"", b"", True, wayland_env, on_wayland=True)]


def linux_env(work):
    """No bus announced: none in the environment, and no user's bus socket in an empty runtime folder."""
    runtime = work / "runtime-without-bus"
    runtime.mkdir(mode=0o700, exist_ok=True)
    env = {name: value for name, value in os.environ.items()
           if name not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
    return dict(env, XDG_RUNTIME_DIR=str(runtime))


def windows_programs(paths):
    """The Windows program reads and writes CRLF line ends, as on a Windows console."""
    def crlf(text):
        return text.replace(b"\n", b"\r\n")

    keyboard = crlf(TRANSCRIPT.with_suffix(".in").read_bytes())
    transcript = crlf(TRANSCRIPT.with_suffix(".out").read_bytes())
    return [Program("matrix-exercise.exe", ["wine", paths["windows_program"]], keyboard, transcript, True),
            Program("bare_win32.exe", ["wine", paths["bare_win32"]], b"", b"bare_win32\r\n", True),
            Program("bare_win32_themed.exe", ["wine", paths["bare_win32_themed"]], b"", b"bare_win32\r\n", True)]


def boot_wine(work):
    """A fresh prefix and a wineserver kept up for the whole run: every run finds it running, the first too."""
    env = dict(os.environ, PATH=f"{WINE_BIN}:{os.environ['PATH']}", WINEPREFIX=str(work / "wineprefix"),
               WINEDEBUG="-all",
               # No dialogs offering to install .NET or the HTML engine, and no menu entries written into $HOME.
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
    os.mkdir(env["WINEPREFIX"])
    log_path = work / "wineboot.log"
    try:
        with open(log_path, "wb") as log:
            # It stays up for a minute after the last Wine process, far longer than between two runs, and it
            # ends by itself should this driver die before it can stop it.
            subprocess.run(["wineserver", "-p60"], env=env, stdout=log, stderr=log, check=True, timeout=30)
            subprocess.run(["wineboot", "--init"], env=env, stdout=log, stderr=log, check=True,
                           timeout=WINE_BOOT_SECONDS)
    except subprocess.SubprocessError as error:
        raise BenchmarkError(f"Wine did not start ({error}): {log_path.read_text(errors='replace')}") from error
    return env


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, timeout=30)


def quartiles(values):
    """Median, first and third quartile."""
    first, median, third = statistics.quantiles(values, n=4, method="inclusive")
    return median, first, third


def stripped_size(strip, path, work):
    copy = work / "stripped"
    shutil.copyfile(path, copy)
    subprocess.run([strip, str(copy)], check=True, timeout=60)
    size = copy.stat().st_size
    copy.unlink()
    return size


class Table:
    """Rows of medians with quartiles, and of paired ratios: one ratio per round, then their median. Without
    verdicts, a row shows its target but not whether it was met: the figures of a quick run mean nothing."""

    def __init__(self, title, verdicts):
        self.lines = [title]
        self.verdicts = verdicts

    def target(self, limit, met):
        return f"   target <= {limit}" + (f": {'met' if met else 'MISSED'}" if self.verdicts else "")

    def heading(self, text, columns=True):
        self.lines += ["", text]
        if columns:
            self.lines.append(f"  {'':<36} {'program':<20} {'median':>11}  [first quartile, third]")

    def values(self, measure, program, values, unit, scale):
        median, first, third = quartiles([scale(value) for value in values])
        self.lines.append(f"  {measure:<36} {program:<20} {median:>7.2f} {unit:<3}  [{first:.2f}, {third:.2f}]")

    def ratio(self, measure, numerators, denominators, target=None):
        median, first, third = quartiles([a / b for a, b in zip(numerators, denominators)])
        line = f"  {measure:<36} {'paired ratio':<20} {median:>7.3f}      [{first:.3f}, {third:.3f}]"
        if target is not None:
            line += self.target(f"{target:.2f}", median <= target)
        self.lines.append(line)

    def size(self, what, size, limit=None):
        line = f"  {what:<57} {size:>9} bytes"
        if limit is not None:
            line += self.target(limit, size <= limit)
        self.lines.append(line)


def moments(runs, name, moment):
    return [getattr(run, moment) for run in runs[name]]


def ms(nanoseconds):
    return nanoseconds / 1e6


def mib(kib):
    return kib / 1024


def startup_rows(table, runs, program, prompt_reference, window_reference, targets):
    """Prompt and window of the program against a reference. The bare window reference has no dialogue, so
    the time from the dialogue's end to the window is compared with the reference's time to its window."""
    to_prompt = moments(runs, program, "first_line")
    reference_to_prompt = moments(runs, prompt_reference, "first_line")
    to_window = moments(runs, program, "viewable")
    reference_to_window = moments(runs, window_reference, "viewable")
    dialogue_end_to_window = [run.viewable - run.last_byte for run in runs[program]]
    table.values("time to prompt", program, to_prompt, "ms", ms)
    table.values("  (exec -> first line)", prompt_reference, reference_to_prompt, "ms", ms)
    table.ratio("", to_prompt, reference_to_prompt, targets["prompt"])
    table.values("time to window", program, to_window, "ms", ms)
    table.values("  (exec -> viewable)", window_reference, reference_to_window, "ms", ms)
    table.ratio("", to_window, reference_to_window, targets["window"])
    table.values("dialogue end -> viewable", program, dialogue_end_to_window, "ms", ms)
    table.ratio(f"  vs {window_reference} exec -> viewable", dialogue_end_to_window, reference_to_window,
                targets["dialogue end to window"])


def linux_rows(table, runs):
    table.heading("Linux: the program, its dialogue alone, and a bare FLTK window; on Xvfb with openbox")
    startup_rows(table, runs, "matrix-exercise", "console_only", "bare_fltk",
                 {"prompt": 1.25, "window": None, "dialogue end to window": 0.55})
    table.values("peak memory (max RSS)", "matrix-exercise", moments(runs, "matrix-exercise", "max_rss_kib"), "MiB",
                 mib)
    table.values("", "bare_fltk", moments(runs, "bare_fltk", "max_rss_kib"), "MiB", mib)
    table.ratio("", moments(runs, "matrix-exercise", "max_rss_kib"), moments(runs, "bare_fltk", "max_rss_kib"), 1.05)
    table.values("", "console_only", moments(runs, "console_only", "max_rss_kib"), "MiB", mib)
    with_bus_rows(table, runs)


def with_bus_rows(table, runs):
    """On a desktop with the accessibility bus, the window goes on it too: GLib, ATK and the bridge load."""
    table.heading("Linux, with the accessibility bus up (the window on it for screen readers, no reader running)")
    dialogue_end_to_window = [run.viewable - run.last_byte for run in runs[WITH_BUS]]
    table.values("dialogue end -> viewable", WITH_BUS, dialogue_end_to_window, "ms", ms)
    table.ratio("  vs bare_fltk exec -> viewable", dialogue_end_to_window, moments(runs, "bare_fltk", "viewable"),
                0.75)
    table.values("peak memory (max RSS)", WITH_BUS, moments(runs, WITH_BUS, "max_rss_kib"), "MiB", mib)
    table.ratio("  vs bare_fltk", moments(runs, WITH_BUS, "max_rss_kib"), moments(runs, "bare_fltk", "max_rss_kib"),
                1.40)


def wayland_rows(table, runs):
    table.heading("Linux on Wayland: the program and a bare FLTK window, both on a headless sway (pixman)")
    dialogue_end_to_window = [run.viewable - run.last_byte for run in runs[ON_WAYLAND]]
    table.values("dialogue end -> first frame", ON_WAYLAND, dialogue_end_to_window, "ms", ms)
    table.values("  (exec -> first frame)", BARE_ON_WAYLAND, moments(runs, BARE_ON_WAYLAND, "viewable"), "ms", ms)
    table.ratio("", dialogue_end_to_window, moments(runs, BARE_ON_WAYLAND, "viewable"), 0.75)
    table.values("peak memory (max RSS)", ON_WAYLAND, moments(runs, ON_WAYLAND, "max_rss_kib"), "MiB", mib)
    table.values("", BARE_ON_WAYLAND, moments(runs, BARE_ON_WAYLAND, "max_rss_kib"), "MiB", mib)


def windows_rows(table, runs):
    table.heading("Windows under Wine: the program and a bare Win32 window; one wineserver, up before the first "
                  "run and kept up, in a fresh prefix")
    startup_rows(table, runs, "matrix-exercise.exe", "bare_win32.exe", "bare_win32.exe",
                 {"prompt": 1.05, "window": 1.05, "dialogue end to window": 1.05})
    manifest_rows(table, runs)


def manifest_rows(table, runs):
    """The program's manifest asks for the common controls v6, which give the button the system's look. The
    bare window with that manifest alone shows what the look costs; against it, the program's ratios show
    what the rest of the program costs."""
    program, themed = "matrix-exercise.exe", "bare_win32_themed.exe"
    for measure, moment in (("time to prompt", "first_line"), ("time to window", "viewable")):
        table.values(f"{measure}, vs the bare window", themed, moments(runs, themed, moment), "ms", ms)
        table.ratio("  with the program's manifest", moments(runs, program, moment), moments(runs, themed, moment))


def size_rows(table, paths, work):
    table.heading("Sizes, stripped", columns=False)
    program = stripped_size(paths["strip"], paths["program"], work)
    module = stripped_size(paths["strip"], paths["module"], work)
    table.size("matrix-exercise (Linux)", program)
    table.size("matrix-exercise-fltk.so (its FLTK module)", module)
    table.size("matrix-exercise + module", program + module)
    table.size("matrix-exercise-accessibility.so (screen readers)",
               stripped_size(paths["strip"], paths["accessibility_module"], work))
    table.size("bare_fltk", stripped_size(paths["strip"], paths["bare_fltk"], work))
    if "windows_program" in paths:
        table.size("matrix-exercise.exe (Windows, MinSizeRel)",
                   stripped_size(paths["windows_strip"], paths["windows_program"], work), limit=1 << 20)
        table.size("bare_win32.exe", stripped_size(paths["windows_strip"], paths["bare_win32"], work))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, type=Path, help="the build folder, built")
    parser.add_argument("--work", required=True, type=Path, help="a scratch folder, which the caller removes")
    parser.add_argument("--session-bus", required=True,
                        help="the address of a session bus whose accessibility bus is up and turned on")
    parser.add_argument("--wayland-display", help="the socket of a sway to run the Wayland rows on (its path)")
    parser.add_argument("--sway-socket", help="that sway's IPC socket")
    rounds = parser.add_mutually_exclusive_group(required=True)
    rounds.add_argument("--rounds", type=int, help="rounds of every program; figures need 15 or more")
    rounds.add_argument("--quick", action="store_true",
                        help="2 rounds, to check that every measurement is obtained; the figures mean nothing")
    arguments = parser.parse_args()
    round_count = 2 if arguments.quick else arguments.rounds
    if round_count < 2:
        parser.error("quartiles need at least 2 rounds")
    if "DISPLAY" not in os.environ:
        parser.error("no DISPLAY: run the benchmark through bench/run, which starts a private X display")
    if bool(arguments.wayland_display) != bool(arguments.sway_socket):
        parser.error("--wayland-display and --sway-socket go together")
    paths = json.loads((arguments.build / "bench" / "programs.json").read_text())
    work = arguments.work

    print(f"Linux programs: a warm-up round, then {round_count} rounds", file=sys.stderr)
    env = linux_env(work)
    programs = linux_programs(paths, env, arguments.session_bus)
    if arguments.wayland_display:
        paths["sway_socket"] = arguments.sway_socket
        programs += wayland_programs(paths, env, arguments.wayland_display)
    linux_runs = run_rounds(programs, round_count, paths, env, work)
    # The Debian 13 root, where FLTK speaks Wayland, has no Windows build.
    windows_runs = None
    if "windows_program" in paths:
        print("Booting a fresh Wine prefix", file=sys.stderr)
        wine_env = boot_wine(work)
        try:
            print(f"Windows programs under Wine: a warm-up round, then {round_count} rounds", file=sys.stderr)
            windows_runs = run_rounds(windows_programs(paths), round_count, paths, wine_env, work)
        finally:
            stop_wine(wine_env)

    table = Table(f"matrix-exercise start-up benchmark: {round_count} rounds after a warm-up, interleaved; "
                  "times from exec; medians [first quartile, third quartile]", verdicts=not arguments.quick)
    linux_rows(table, linux_runs)
    if arguments.wayland_display:
        wayland_rows(table, linux_runs)
    if windows_runs:
        windows_rows(table, windows_runs)
    else:
        table.heading("Windows: not measured; the build has no Windows programs (mingw-w64, MATRIX_WINDOWS_BUILD)",
                      columns=False)
    size_rows(table, paths, work)
    print("\n".join(table.lines))
    if arguments.quick:
        print("\nQuick mode: every measurement was obtained; the figures of 2 rounds tell nothing.")


if __name__ == "__main__":
    try:
        main()
    except BenchmarkError as error:
        print(f"bench: {error}", file=sys.stderr)
        sys.exit(1)
