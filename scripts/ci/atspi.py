#!/usr/bin/python3
"""Where the running program's pages and controls are, as AT-SPI tells a screen reader, so that the
checks click and measure what the program shows instead of numbers written down beside it.

Usage:
  atspi.py pages                     the menu's pages, left to right, one name a line
  atspi.py rect WIDTH NAME [ROLE]    "x y w h" of the first control named NAME ("*": any name)
                                     of the role, as AT-SPI names roles ("push button", "table",
                                     ...), in pixels
                                     from the top-left corner of the window's client area, which
                                     is WIDTH pixels wide
Exits 1 when the program or the control is not found. Debian's python3-pyatspi.
"""
import sys
import time

import pyatspi
from atspitree import find_app, walk


def frame():
    for _ in range(100):
        app = find_app(tries=1)
        for child in app or ():
            if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                return child
        time.sleep(0.1)
    sys.exit("atspi: the program's window is not on the AT-SPI bus")


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def main(args):
    window = frame()
    if args[:1] == ["pages"]:
        # A window just shown may not have told the bus of its children yet.
        for _ in range(100):
            names = [b.name for b in walk(window) if b.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            if names:
                print(*names, sep="\n")
                return
            time.sleep(0.1)
            window = frame()
        sys.exit("atspi: the window shows no pages")
    if args[:1] == ["rect"] and len(args) in (3, 4):
        width, name, role = int(args[1]), args[2], (args[3] if len(args) == 4 else None)
        fx, fy, fw, _ = extents(window)
        # AT-SPI may count in device-independent units; the window's width in pixels says how
        # many pixels one of them is.
        scale = width / fw
        for acc in walk(window):
            if name in ("*", acc.name) and (role is None or acc.getRoleName() == role):
                x, y, w, h = extents(acc)
                print(*(round(v * scale) for v in (x - fx, y - fy, w, h)))
                return
        sys.exit("atspi: no control named %r" % name)
    sys.exit(__doc__)


main(sys.argv[1:])
