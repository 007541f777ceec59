#!/usr/bin/python3
"""What a screen reader finds of the program over AT-SPI, as Orca would ask (through pyatspi, which only
Debian's own Python has). Listens for the window's activation, deactivation and end and for changes of the
focus, and prints "listening" once it does; once it has heard Form1 activated and Button1 focused, prints
those events, then what the application shows (its frame and the frame's push button, with their states,
places, sizes and actions) and "inspected"; once it has heard Button1's focus leave and Form1 deactivated and
gone, those events, and whether the application still shows a frame. Exits with 1, saying what it waited
for, if a wait takes more than SECONDS.

Usage: screen_reader.py SECONDS [--after]
  --after: a reader started after the window: it finds an active Form1 with Button1 focused by asking (as
           Orca does when it starts), then listens, and inspects without waiting to hear the opening.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "matrix-exercise"
EVENTS = ["window:activate", "window:deactivate", "window:destroy", "object:state-changed:focused"]


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def states(accessible):
    return " ".join(sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates()))


# The roles by their constants: their names change with AT-SPI's version (a push button is a "button" in
# 2.56, Debian 13's).
ROLES = {pyatspi.ROLE_FRAME: "frame", pyatspi.ROLE_PUSH_BUTTON: "push button"}


def role(accessible):
    return ROLES.get(accessible.getRole(), "role " + accessible.getRoleName())


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def describe(app):
    lines = ["application %s" % app.name]
    for frame in app:
        x, y, width, height = extents(frame)
        lines.append("%s %s %s at %d,%d %dx%d" % (role(frame), frame.name, states(frame), x, y, width, height))
        for control in frame:
            cx, cy, cwidth, cheight = extents(control)
            action = control.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            lines.append("%s %s %s at +%d+%d %dx%d, actions %s, click done: %s" % (
                role(control), control.name, states(control), cx - x, cy - y, cwidth, cheight,
                " ".join(names), action.doAction(0)))
    return lines


# What a reader hears when the window appears, and what it hears when the window closes.
OPENING = ["event window:activate Form1", "event object:state-changed:focused Button1 1"]
CLOSING = ["event object:state-changed:focused Button1 0", "event window:deactivate Form1",
           "event window:destroy Form1"]


class Reader:
    def __init__(self, seconds):
        self.seconds = seconds
        self.heard = []
        self.phase = "opening"
        self.failed = False
        self.timeout = None

    def bound(self):
        if self.timeout:
            GLib.source_remove(self.timeout)
        self.timeout = GLib.timeout_add_seconds(self.seconds, self.give_up)

    def give_up(self):
        print("the %s of Form1 not heard within %ds; heard: %s" % (self.phase, self.seconds, self.heard),
              file=sys.stderr)
        self.failed = True
        pyatspi.Registry.stop()
        return False

    def hear(self, event):
        if self.phase not in ("opening", "closing"):  # what it heard is being acted on
            return
        try:
            name = event.source.name
        except Exception:  # the source has gone with its program
            name = "(gone)"
        text = "event %s %s%s" % (event.type, name, " %d" % event.detail1 if "state-changed" in event.type else "")
        wanted = OPENING if self.phase == "opening" else CLOSING
        if text in wanted and text not in self.heard:
            self.heard.append(text)
        if self.phase == "opening" and set(OPENING) <= set(self.heard):
            for line in self.heard:
                print(line)
            self.phase = "inspecting"
            GLib.idle_add(self.inspect)
        elif self.phase == "closing" and set(CLOSING) <= set(self.heard):
            self.phase = "finishing"
            GLib.idle_add(self.finish)

    def inspect(self):
        self.phase = "closing"
        self.heard = []
        for line in describe(application()):
            print(line)
        print("inspected", flush=True)
        self.bound()
        return False

    def finish(self):
        for line in self.heard:
            print(line)
        app = application()
        print("a frame after the end: %s" % ("yes" if app is not None and app.childCount > 0 else "no"))
        pyatspi.Registry.stop()
        return False


def found_active_and_focused():
    app = application()
    if app is None or app.childCount == 0:
        return False
    frame = app[0]
    return (frame.getState().contains(pyatspi.STATE_ACTIVE) and frame.childCount > 0 and
            frame[0].getState().contains(pyatspi.STATE_FOCUSED))


def what_is_found():
    app = application()
    if app is None:
        return "no application %s" % APPLICATION
    return "; ".join("%s (%s) with %s" % (frame.name, states(frame),
                                          ", ".join("%s (%s)" % (c.name, states(c)) for c in frame))
                     for frame in app) or "an application without a frame"


def wait_until_found(seconds):
    end = time.monotonic() + seconds
    while not found_active_and_focused():
        if time.monotonic() > end:
            sys.exit("no active Form1 with Button1 focused on the bus within %ds; found: %s" %
                     (seconds, what_is_found()))
        time.sleep(0.1)


def main():
    seconds = int(sys.argv[1])
    after = "--after" in sys.argv[2:]
    if after:
        wait_until_found(seconds)
    reader = Reader(seconds)
    # Found already opened, the window's opening is not listened for: its events may still be on their way,
    # and heard before the inspection they would start a second one.
    if after:
        reader.phase = "inspecting"
    for event in EVENTS:
        pyatspi.Registry.registerEventListener(reader.hear, event)
    print("listening", flush=True)
    if after:
        GLib.idle_add(reader.inspect)
    reader.bound()
    pyatspi.Registry.start()
    sys.exit(1 if reader.failed else 0)


main()
