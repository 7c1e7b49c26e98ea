#!/usr/bin/python3
"""Where the running program's pages and controls are, as AT-SPI tells a screen reader, so that the
checks click and measure what the program shows instead of numbers written down beside it.

Usage:
  atspi.py controls WIDTH   every object of the program's window, in the order of its tree, one a
                            line: "ROLE<tab>NAME<tab>x y w h", the role as AT-SPI names roles
                            ("radio button", "spin button", "table", ...), the rectangle in pixels
                            from the top-left corner of the window's client area, which is WIDTH
                            pixels wide
Waits until the window has told the bus of its menu; exits 1 when the program is not found.
Debian's python3-pyatspi.
"""
import sys
import time

import pyatspi
from atspitree import find_app


def frame():
    for _ in range(100):
        app = find_app(tries=1)
        for child in app or ():
            if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                return child
        time.sleep(0.1)
    sys.exit("atspi: the program's window is not on the AT-SPI bus")


def controls(acc):
    """acc and every object below it, depth first, but not the cells of a table, which are many
    and each a round trip over the bus."""
    yield acc
    if acc.getRole() == pyatspi.ROLE_TABLE:
        return
    for child in acc:
        if child is not None:
            yield from controls(child)


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def main(args):
    if args[:1] != ["controls"] or len(args) != 2:
        sys.exit(__doc__)
    width = int(args[1])
    # A window just shown may not have told the bus of its children yet.
    for _ in range(100):
        window = frame()
        objects = list(controls(window))
        if any(acc.getRole() == pyatspi.ROLE_RADIO_BUTTON for acc in objects):
            break
        time.sleep(0.1)
    else:
        sys.exit("atspi: the window shows no pages")
    fx, fy, fw, _ = extents(window)
    # AT-SPI may count in device-independent units; the window's width in pixels says how many
    # pixels one of them is.
    scale = width / fw
    for acc in objects[1:]:
        try:
            x, y, w, h = extents(acc)
        except NotImplementedError:
            continue  # no place on the screen of its own
        rect = " ".join(str(round(v * scale)) for v in (x - fx, y - fy, w, h))
        print(acc.getRoleName(), acc.name.replace("\t", " ").replace("\n", " "), rect, sep="\t")


main(sys.argv[1:])
