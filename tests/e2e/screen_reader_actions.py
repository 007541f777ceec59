#!/usr/bin/python3
"""A screen reader that acts on the fixture's window over AT-SPI (through pyatspi, which only Debian's own
Python has). Listens for the window's activation, deactivation and end, for changes of the focus and, as a
reader's commands do, for every key pressed and released, and prints "listening"; once it finds the
application's frame Fixture active with Count focused, prints "found", and from then on prints each key it
hears, and from the first step on each event, as it hears it; and takes commands on standard input, one a line:
  step TEXT      prints "step TEXT", to mark where the test took a step
  take KEYSYM    from now on takes that key's presses (its name, as "space") for itself, as a reader's command
  click NAME     runs the button NAME's first action
  inspect        prints what a reader asks of the frame's children: each button's place in the frame, asked
                 in the frame's coordinates, and the child after the last
Exits once Fixture is gone; exits with 1, saying what it waited for, if a wait takes more than SECONDS.

Usage: AT_SPI_BUS_ADDRESS=ADDRESS screen_reader_actions.py SECONDS
"""
import faulthandler
import os
import sys

import pyatspi
from gi.repository import Gio, GLib

APPLICATION = "matrix-exercise"
FRAME = "Fixture"
EVENTS = ["window:activate", "window:deactivate", "window:destroy", "object:state-changed:focused"]


def frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION and app.childCount > 0 and app[0].name == FRAME:
            return app[0]
    return None


def child_over_bus(accessible, index):
    """The path of the child at index, asked of the program itself: libatspi answers from its cache of the
    children without looking at the index."""
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["AT_SPI_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    reply = bus.call_sync(accessible.app.bus_name, accessible.path, "org.a11y.atspi.Accessible", "GetChildAtIndex",
                          GLib.Variant("(i)", (index,)), GLib.VariantType("((so))"), Gio.DBusCallFlags.NONE, 5000,
                          None)
    return reply.unpack()[0][1]


def button(name):
    for child in frame():
        if child.name == name:
            return child
    raise LookupError("no button %s in %s" % (name, FRAME))


class Reader:
    def __init__(self, seconds):
        self.seconds = seconds
        self.found = False
        self.stepped = False
        self.taken = set()
        self.failed = False
        self.pending = b""

    def give_up(self):
        print("%s not %s within %ds" % (FRAME, "closed" if self.found else "found", self.seconds), file=sys.stderr)
        self.failed = True
        pyatspi.Registry.stop()
        return False

    def look(self):
        window = frame()
        if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
            return True
        if not button("Count").getState().contains(pyatspi.STATE_FOCUSED):
            return True
        self.found = True
        print("found", flush=True)
        return False

    def hear(self, event):
        if not self.stepped:  # the window told of again as the reader arrived
            return
        try:
            name = event.source.name
        except Exception:  # the source has gone with its program
            name = "(gone)"
        detail = " %d" % event.detail1 if "state-changed" in event.type else ""
        print("event %s %s%s" % (event.type, name, detail), flush=True)
        if event.type == "window:destroy" and name == FRAME:
            pyatspi.Registry.stop()

    def key(self, event):
        if not self.found:
            return False
        taken = event.type == pyatspi.KEY_PRESSED_EVENT and event.event_string in self.taken
        kind = "pressed" if event.type == pyatspi.KEY_PRESSED_EVENT else "released"
        print("key %s %s%s" % (kind, event.event_string, " (taken)" if taken else ""), flush=True)
        return taken

    def command(self, source, condition):
        data = os.read(source, 4096)
        if not data:
            return False
        self.pending += data
        while b"\n" in self.pending:
            line, self.pending = self.pending.split(b"\n", 1)
            self.run(line.decode())
        return True

    def run(self, line):
        verb, _, argument = line.partition(" ")
        if verb == "step":
            self.stepped = True
            print("step %s" % argument, flush=True)
        elif verb == "take":
            self.taken.add(argument)
        elif verb == "click":
            # The bridge answers a click before it runs, so always with True: what it did shows in the fixture.
            button(argument).queryAction().doAction(0)
        elif verb == "inspect":
            window = frame()
            for child in window:
                box = child.queryComponent().getExtents(pyatspi.component.XY_PARENT)
                print("button %s at +%d+%d %dx%d" % (child.name, box.x, box.y, box.width, box.height))
            print("a child after the last: %s" % child_over_bus(window, window.childCount), flush=True)


def main():
    faulthandler.enable()
    reader = Reader(int(sys.argv[1]))
    for event in EVENTS:
        pyatspi.Registry.registerEventListener(reader.hear, event)
    pyatspi.Registry.registerKeystrokeListener(reader.key, mask=pyatspi.allModifiers(),
                                               kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                               synchronous=True, preemptive=True)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, reader.command)
    GLib.timeout_add(100, reader.look)
    GLib.timeout_add_seconds(reader.seconds, reader.give_up)
    print("listening", flush=True)
    pyatspi.Registry.start()
    sys.exit(1 if reader.failed else 0)


main()
