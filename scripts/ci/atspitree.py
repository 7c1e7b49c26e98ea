"""What the screen-reader checks share: the program's application on the AT-SPI bus and a walk
through its tree."""
import time

import pyatspi


def find_app(name="Zensomat", tries=100):
    """The application named name, waiting up to tries tenths of a second for it to register."""
    for _ in range(tries):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def walk(acc):
    """acc and every object below it, depth first."""
    yield acc
    for child in acc:
        if child is not None:
            yield from walk(child)
