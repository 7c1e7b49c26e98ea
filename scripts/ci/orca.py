#!/usr/bin/python3
"""Drives the running program with real key presses (xdotool) while Orca reads it, and checks
what Orca said in Speech Dispatcher's log, the file named by the one argument. Run by orca.sh,
which starts the display, the buses, Speech Dispatcher, Orca and the program. The focus is read
through AT-SPI (Debian's python3-pyatspi) to show where the next key goes."""

import subprocess
import time

import pyatspi

from atspitree import find_app, walk
from orcaspeech import Step, check, finish, plain


def focused(app):
    """Whatever says it has the focus; a table's cells may still say so after the table lost it."""
    return [acc for acc in walk(app) if acc.getState().contains(pyatspi.STATE_FOCUSED)]


def focus_is(app, role, name, what):
    got = []
    for _ in range(50):
        got = focused(app)
        if any(acc.getRole() == role and acc.name == name for acc in got):
            break
        time.sleep(0.1)
    check(any(acc.getRole() == role and acc.name == name for acc in got),
          "%s: the focus is on %r (focused: %s)" %
          (what, name, ", ".join("%s %r" % (a.getRoleName(), a.name) for a in got) or "nothing"))


def main():
    app = find_app()
    check(app is not None, "the program is on the AT-SPI bus")
    if app is None:
        return

    # Start-up: the window, then the first Tab finds the page shown.
    Step("start", since=0).hears("Zensomat Rahmen")
    # Qt's bridge holds the program's first key until the registry's answer times out (25 s
    # here), so the first key gets longer.
    Step("first Tab", "Tab").hears("Punktetabelle", "Tabelle mit 6 Zeilen 3 Spalten",
                                   seconds=45)
    focus_is(app, pyatspi.ROLE_TABLE, "Punktetabelle", "first Tab")

    # Every way of switching by keyboard names the new page and lands on its first control.
    first = {
        "Zensomat": (pyatspi.ROLE_PUSH_BUTTON, "Berechnen", "Berechnen Druckknopf"),
        "Punktetabelle": (pyatspi.ROLE_TABLE, "Punktetabelle", "Tabelle mit 6 Zeilen 3 Spalten"),
        "Durchschnitt": (pyatspi.ROLE_SPIN_BUTTON, "Wie viele sechsen gibt es",
                         "Wie viele sechsen gibt es 0 Einstellknopf"),
        "Info": (pyatspi.ROLE_TEXT, "Entwickelt von dem Zensomat-Team",
                 "Entwickelt von dem Zensomat-Team nur lesbar Text"),
    }
    for keys, page in (("ctrl+Tab", "Durchschnitt"), ("ctrl+Tab", "Info"),
                       ("ctrl+Tab", "Zensomat"), ("ctrl+shift+Tab", "Info"),
                       ("ctrl+shift+Tab", "Durchschnitt"), ("ctrl+Prior", "Punktetabelle"),
                       ("ctrl+Next", "Durchschnitt"), ("alt+4", "Info"),
                       ("alt+2", "Punktetabelle"), ("alt+3", "Durchschnitt"),
                       ("alt+1", "Zensomat")):
        role, name, reading = first[page]
        what = "%s to %s" % (keys, page)
        Step(what, keys).hears(page + " Seitenreiter", reading).once(page + " Seitenreiter")
        focus_is(app, role, name, what)

    # Grade calculator: both boxes, then Berechnen by Enter, by Space and by a click.
    Step("Tab", "Tab").hears("Maximale Punktzahl in Test 0 Einstellknopf")
    Step("40 typed", "type:40", "Return").hears("40")
    Step("Tab", "Tab").hears("Menge an Punkte die du hast")
    Step("38 typed", "type:38", "Return").hears("38")
    Step("back to Berechnen", "shift+Tab", "shift+Tab").hears("Berechnen Druckknopf")
    for what, keys in (("Enter on Berechnen", ["Return"]), ("Space on Berechnen", ["space"])):
        (Step(what, *keys).hears("95 Prozent ist richtig", "Note 2")
         .once("95 Prozent ist richtig", "Note 2"))
    button = [a for a in walk(app) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and
              a.name == "Berechnen" and a.getState().contains(pyatspi.STATE_SHOWING)][0]
    x, y, w, h = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2)],
                   check=True)
    click = Step("a click on Berechnen")
    subprocess.run(["xdotool", "click", "1"], check=True)
    click.hears("95 Prozent ist richtig", "Note 2").once("95 Prozent ist richtig", "Note 2")

    # A pupil who missed the announcement finds the result again by flat review: from the focused
    # button line by line upwards (KP_8, then KP_7), after every page has been shown once.
    review = Step("flat review: the focused line", "KP_Up").hears("Berechnen").said
    for _ in range(10):
        review += " | " + Step("flat review: the line above", "KP_Home").hears().said
        if "Notenberechner" in review:
            break
    for text in ("Note 2", "95 Prozent ist richtig", "Notenberechner"):
        check(text in plain(review), "flat review reaches %r" % text)

    # Points table: empty cells read as empty, the summary after the table is computed, and the
    # cells with their texts afterwards.
    Step("alt+2", "alt+2").hears("Punktetabelle Seitenreiter")
    Step("Right in the grid", "Right").hears("leer")
    # Where the focus is, not what was said: on a busy machine the box's name can come after the
    # next key, and one Shift+Tab too many passes it.
    for _ in range(6):
        before = [(a.getRole(), a.name) for a in focused(app)]
        Step("Shift+Tab towards the box", "shift+Tab").hears()
        for _ in range(100):
            if [(a.getRole(), a.name) for a in focused(app)] != before:
                break
            time.sleep(0.1)
        if any(a.getRole() == pyatspi.ROLE_SPIN_BUTTON and a.name == "Maximale Punktzahl in Test"
               for a in focused(app)):
            break
    focus_is(app, pyatspi.ROLE_SPIN_BUTTON, "Maximale Punktzahl in Test", "Shift+Tab")
    (Step("50 typed", "ctrl+a", "type:50", "Return")
     .hears("Note 1, Punkte 50 bis 48, Max. Fehler 2").once("Note 1, Punkte 50 bis 48"))
    Step("Up", "Up").hears("51", "Note 1, Punkte 51 bis 48").once("Note 1, Punkte 51")
    Step("ctrl+Prior", "ctrl+Prior").hears("Zensomat Seitenreiter")
    Step("ctrl+Next", "ctrl+Next").hears("Punktetabelle Seitenreiter")
    Step("Down in the grid", "Down").hears("bis").never("leer")

    # Average: each change speaks the new average once.
    Step("alt+3", "alt+3").hears("Durchschnitt Seitenreiter", "Wie viele sechsen gibt es")
    Step("Tab", "Tab", "Tab").hears("Wie viele zweien gibt es")
    (Step("Up on the twos", "Up").hears("Der Durchschnitt ist 2")
     .once("Der Durchschnitt ist 2"))
    Step("Tab", "Tab").hears("Wie viele vieren gibt es")
    (Step("1 typed into the fours", "type:1", "Return").hears("Der Durchschnitt ist 3")
     .once("Der Durchschnitt ist 3"))


main()
finish("orca")
