"""Reads the running program through AT-SPI as a screen reader would, drives it with the keyboard
through xdotool and checks what the reader sees and which events it is sent, one test per
behaviour, in the order a user would go. Run by accessibility.sh under pytest, which starts the
display and the buses; the `frame` fixture starts the program (ZENSOMAT_BIN). Debian's
python3-pyatspi and python3-pytest."""

import os
import subprocess
import time

import pyatspi
import pytest
from atspitree import find_app, walk
from gi.repository import GLib

events = []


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


@pytest.fixture(scope="module")
def frame():
    """The program's main window on the AT-SPI bus, the program started for the module and stopped
    after it, with the events it sends recorded."""
    env = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="", QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([os.environ["ZENSOMAT_BIN"]], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                                 "--name", "^Zensomat$"], capture_output=True, text=True,
                                check=True).stdout.split()[0]
        # No window manager: give the window the keyboard and put the pointer over it.
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "mousemove", "--window",
                        window, "200", "20"], check=True)
        app = find_app(tries=200)
        assert app is not None, "the program is not on the AT-SPI bus"
        frames = find(app, pyatspi.ROLE_FRAME, "Zensomat")
        assert len(frames) == 1, "the main window is a frame named Zensomat"
        describe(frames[0])
        for name in ("object:", "focus:"):
            pyatspi.Registry.registerEventListener(record, name)
        pump(0.5)
        events.clear()
        yield frames[0]
        for name in ("object:", "focus:"):
            pyatspi.Registry.deregisterEventListener(record, name)
    finally:
        program.terminate()
        program.wait(10)


def results(frame):
    return [label.name for label in find(frame, pyatspi.ROLE_LABEL)]


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, timeout=10).stdout


def test_the_menu_is_radio_buttons_in_the_order_of_the_bar(frame):
    radios = find(frame, pyatspi.ROLE_RADIO_BUTTON)
    assert [r.name for r in radios] == ["Zensomat", "Punktetabelle", "Durchschnitt", "Info"]
    assert checked(frame) == ["Punktetabelle"], "only Punktetabelle is checked at start"


def test_the_points_tables_box_is_a_spin_button_labelled_by_its_caption(frame):
    box = spin(frame, "Maximale Punktzahl in Test")
    assert box is not None
    value = box.queryValue()
    assert (value.currentValue, value.minimumValue, value.maximumValue,
            value.minimumIncrement) == (0, 0, 100, 1)
    labels = [r for r in box.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    assert len(labels) == 1 and labels[0].getTarget(0).name == " Maximale Punktzahl in Test"


# From the points table, each step from where the one before ended.
PAGE_KEYS = [("ctrl+Tab", "Durchschnitt"), ("ctrl+Tab", "Info"), ("ctrl+Next", "Zensomat"),
             ("ctrl+shift+Tab", "Info"), ("ctrl+Prior", "Durchschnitt"), ("alt+1", "Zensomat"),
             ("alt+4", "Info"), ("alt+2", "Punktetabelle")]


@pytest.mark.parametrize("keys,page", PAGE_KEYS, ids=["%s->%s" % k for k in PAGE_KEYS])
def test_the_keyboard_switches_pages(frame, keys, page):
    key(keys)
    assert until(lambda: checked(frame) == [page]), "%s checks %s alone" % (keys, page)


def test_a_typed_maximum_is_announced_with_the_changed_cells(frame):
    report_events("the page switches")
    box = spin(frame, "Maximale Punktzahl in Test")
    focus_and_type(box, "50")
    assert until(lambda: box.queryValue().currentValue == 50)
    pump(0.5)
    got = report_events("50 typed into the points table's box and Return")
    assert (has(got, "object:property-change:accessible-value", "spin button") or
            has(got, "object:value-changed", "spin button")), "the box announces its new value"
    assert has(got, "object:property-change:accessible-name", "table cell", "29  bis  22,5"), \
        "the changed cells announce their new texts"
    cells = [c.name for c in find(frame, pyatspi.ROLE_TABLE_CELL)]
    assert "29  bis  22,5" in cells and "28" in cells, "the table's cells read as drawn"


def test_ctrl_c_in_the_grid_copies_the_whole_table(frame):
    # Into the grid by Shift+Tab, nothing selected.
    key("shift+Tab")
    key("ctrl+c")
    expected = ("Note\tPunkte\tMax. Fehler\n1\t50  bis  48\t2\n2\t47  bis  40\t10\n"
                "3\t39  bis  30\t20\n4\t29  bis  22,5\t28\n5\t21,5  bis  8\t42\n6\t0\t")
    until(lambda: clipboard() == expected)
    report_events("the copy")
    assert clipboard() == expected


def test_the_plus_buttons_action_steps_the_box(frame):
    key("Tab")
    box = spin(frame, "Maximale Punktzahl in Test")
    plus = [c for c in box if c is not None and c.name == "Erhöhen"]
    assert len(plus) == 1, "the box's plus button is named Erhöhen"
    plus[0].queryAction().doAction(0)
    assert until(lambda: box.queryValue().currentValue == 51), "Erhöhen steps the box to 51"
    pump(0.3)
    report_events("a press of Erhöhen on the points table")


def test_the_grade_calculator_announces_its_result_once(frame):
    key("alt+1")
    until(lambda: checked(frame) == ["Zensomat"])
    focus_and_type(spin(frame, "Maximale Punktzahl in Test"), "40")
    focus_and_type(spin(frame, "Menge an Punkte die du hast"), "38")
    report_events("typing on the grade calculator")
    # Berechnen by keyboard.
    key("shift+Tab")
    key("shift+Tab")
    key("space")
    assert until(lambda: "95% ist richtig" in results(frame) and "Note 2" in results(frame)), \
        "the result lines read 95%, Note 2"
    pump(0.3)
    got = report_events("Berechnen")
    assert sum(1 for t, r, n, _, _ in got if t == "object:property-change:accessible-name" and
               r == "label" and n == "95% ist richtig") == 1, \
        "the percent line announces its new text once"


def test_a_step_on_the_average_page_announces_the_answer(frame):
    key("alt+3")
    until(lambda: checked(frame) == ["Durchschnitt"])
    twos = spin(frame, "Wie viele zweien gibt es")
    action = twos.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Increase"))
    assert until(lambda: "Der Durchschnitt ist 2" in results(frame))
    pump(0.3)
    got = report_events("an increase of the twos on the average page")
    assert has(got, "object:property-change:accessible-name", "label", "Der Durchschnitt ist 2")
