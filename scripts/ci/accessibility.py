#!/usr/bin/python3
"""Reads the running program through AT-SPI as a screen reader would, drives it with the keyboard
through xdotool and checks what the reader sees and which events it is sent. Run by
accessibility.sh, which starts the display, the buses and the program. Debian's python3-pyatspi."""

import os
import subprocess
import sys
import time

import pyatspi

from atspitree import find_app, walk
from gi.repository import GLib

failures = []
events = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets events arrive for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)
    pump(0.3)


def until(condition, seconds=5.0):
    """Whether `condition()` comes true within `seconds`, events pumped meanwhile: a loaded
    machine may take a while to deliver a key."""
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        pump(0.1)


def find(root, role, name=None):
    return [a for a in walk(root) if a.getRole() == role and (name is None or a.name == name)]


def checked(frame):
    return [b.name for b in find(frame, pyatspi.ROLE_RADIO_BUTTON)
            if b.getState().contains(pyatspi.STATE_CHECKED)]


def describe(acc, depth=0):
    extra = ""
    try:
        value = acc.queryValue()
        extra = " value %g in [%g, %g] step %g" % (value.currentValue, value.minimumValue,
                                                  value.maximumValue, value.minimumIncrement)
    except NotImplementedError:
        pass
    if acc.getState().contains(pyatspi.STATE_CHECKED):
        extra += " checked"
    print("  " * depth + "%s %r%s" % (acc.getRoleName(), acc.name, extra))
    if acc.getRole() not in (pyatspi.ROLE_TABLE,):
        for child in acc:
            if child is not None:
                describe(child, depth + 1)


def record(event):
    source = event.source
    try:
        role, name = source.getRoleName(), source.name
    except Exception:  # the object may be gone already
        role, name = "?", "?"
    events.append((event.type, role, name, event.detail1, str(event.any_data)))


def report_events(what):
    """Prints and returns the events since the last call, the step's result."""
    got = list(events)
    events.clear()
    print("  events at %s:" % what)
    for type_, role, name, detail, data in got:
        if type_.startswith("object:state-changed:") and type_.split(":")[-1] not in (
                "checked", "focused"):
            continue
        print("    %s  %s %r %s" % (type_, role, name, detail))
    return got


def has(got, type_prefix, role, name=None):
    return any(t.startswith(type_prefix) and r == role and (name is None or n == name)
               for t, r, n, _, _ in got)


def spin(frame, name):
    boxes = find(frame, pyatspi.ROLE_SPIN_BUTTON, name)
    return boxes[0] if boxes else None


def focus_and_type(box, text):
    box.queryComponent().grabFocus()
    pump(0.3)
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    key("Return")


def main():
    app = find_app()
    check(app is not None, "the program is on the AT-SPI bus")
    if app is None:
        return
    frames = find(app, pyatspi.ROLE_FRAME, "Zensomat")
    check(len(frames) == 1, "the main window is a frame named Zensomat")
    frame = frames[0]
    describe(frame)

    radios = find(frame, pyatspi.ROLE_RADIO_BUTTON)
    check([r.name for r in radios] == ["Zensomat", "Punktetabelle", "Durchschnitt", "Info"],
          "the menu is four radio buttons in the order of the bar")
    check(checked(frame) == ["Punktetabelle"], "only Punktetabelle is checked at start")
    box = spin(frame, "Maximale Punktzahl in Test")
    check(box is not None, "the points table's box is a spin button named by its caption")
    value = box.queryValue()
    check((value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement) ==
          (0, 0, 100, 1), "its value is 0 in [0, 100] step 1")
    labels = [r for r in box.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(len(labels) == 1 and labels[0].getTarget(0).name == " Maximale Punktzahl in Test",
          "it is labelled by its caption")

    for name in ("object:", "focus:"):
        pyatspi.Registry.registerEventListener(record, name)
    pump(0.5)
    events.clear()

    # Page switching by keyboard, from the points table.
    for keys, page in (("ctrl+Tab", "Durchschnitt"), ("ctrl+Tab", "Info"),
                       ("ctrl+Next", "Zensomat"), ("ctrl+shift+Tab", "Info"),
                       ("ctrl+Prior", "Durchschnitt"), ("alt+1", "Zensomat"),
                       ("alt+4", "Info"), ("alt+2", "Punktetabelle")):
        key(keys)
        check(until(lambda: checked(frame) == [page]), "%s checks %s alone" % (keys, page))
    report_events("the page switches")

    # Points table: a maximum typed and confirmed.
    box = spin(frame, "Maximale Punktzahl in Test")
    focus_and_type(box, "50")
    check(until(lambda: box.queryValue().currentValue == 50),
          "the spin button reads 50 after typing 50")
    pump(0.5)
    got = report_events("50 typed into the points table's box and Return")
    check(has(got, "object:property-change:accessible-value", "spin button") or
          has(got, "object:value-changed", "spin button"), "the box announces its new value")
    check(has(got, "object:property-change:accessible-name", "table cell", "29  bis  22,5"),
          "the changed cells announce their new texts")
    cells = [c.name for c in find(frame, pyatspi.ROLE_TABLE_CELL)]
    check("29  bis  22,5" in cells and "28" in cells, "the table's cells read as drawn")

    # The whole table to the clipboard: into the grid by Shift+Tab, nothing selected.
    key("shift+Tab")
    key("ctrl+c")

    def clipboard():
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              text=True, timeout=10).stdout

    expected = ("Note\tPunkte\tMax. Fehler\n1\t50  bis  48\t2\n2\t47  bis  40\t10\n"
                "3\t39  bis  30\t20\n4\t29  bis  22,5\t28\n5\t21,5  bis  8\t42\n6\t0\t")
    check(until(lambda: clipboard() == expected), "Ctrl+C in the grid copies the whole table")
    pasted = clipboard()
    if pasted != expected:
        print(repr(pasted))
    report_events("the copy")

    # Stepping with the plus button's action.
    key("Tab")
    plus = [c for c in box if c is not None and c.name == "Erhöhen"]
    check(len(plus) == 1, "the box's plus button is named Erhöhen")
    plus[0].queryAction().doAction(0)
    check(until(lambda: box.queryValue().currentValue == 51), "Erhöhen steps the box to 51")
    pump(0.3)
    report_events("a press of Erhöhen on the points table")

    # Grade calculator: both boxes, then Berechnen by keyboard.
    key("alt+1")
    until(lambda: checked(frame) == ["Zensomat"])
    focus_and_type(spin(frame, "Maximale Punktzahl in Test"), "40")
    focus_and_type(spin(frame, "Menge an Punkte die du hast"), "38")
    report_events("typing on the grade calculator")
    key("shift+Tab")
    key("shift+Tab")
    key("space")

    def results():
        return [label.name for label in find(frame, pyatspi.ROLE_LABEL)]

    check(until(lambda: "95% ist richtig" in results() and "Note 2" in results()),
          "the result lines read 95%, Note 2")
    pump(0.3)
    got = report_events("Berechnen")
    check(sum(1 for t, r, n, _, _ in got if t == "object:property-change:accessible-name" and
              r == "label" and n == "95% ist richtig") == 1,
          "the percent line announces its new text once")

    # Average: a step changes the answer line.
    key("alt+3")
    until(lambda: checked(frame) == ["Durchschnitt"])
    twos = spin(frame, "Wie viele zweien gibt es")
    twos.queryAction().doAction([twos.queryAction().getName(i)
                                 for i in range(twos.queryAction().nActions)].index("Increase"))
    check(until(lambda: "Der Durchschnitt ist 2" in results()),
          "the answer line reads Der Durchschnitt ist 2")
    pump(0.3)
    got = report_events("an increase of the twos on the average page")
    check(has(got, "object:property-change:accessible-name", "label", "Der Durchschnitt ist 2"),
          "the answer line announces Der Durchschnitt ist 2")

    for name in ("object:", "focus:"):
        pyatspi.Registry.deregisterEventListener(record, name)


main()
if failures:
    print("accessibility: %d checks FAILED" % len(failures))
    sys.exit(1)
print("accessibility: OK")
