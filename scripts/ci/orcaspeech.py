"""What the Orca checks' drivers share (orca.py, the program; orca-web.py, the site): the speech
as Speech Dispatcher's generic module logged it in the file named by the driver's one argument
(each piece of an utterance on a line of its own), the checks made of it and `Step`, one thing a
pupil does and what Orca says then. Keys go through xdotool, as a keyboard's would."""

import re
import subprocess
import sys
import time

spoken_file = sys.argv[1]
failures = []
# How fast the pupil types and presses keys, and how long Orca must be silent before a step
# counts as heard: the browser needs more of both than the program (set_pace).
pace = {"type_delay": 60, "key_pause": 0.15, "quiet": 1.0}


def set_pace(type_delay, key_pause, quiet):
    pace.update(type_delay=type_delay, key_pause=key_pause, quiet=quiet)


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def spoken():
    """Everything said so far."""
    with open(spoken_file, encoding="utf-8") as f:
        return f.read()


def plain(text):
    return re.sub(r"\s+", " ", text).strip()


class Step:
    """One thing a pupil does: keys pressed, then what Orca says until it falls silent."""

    def __init__(self, what, *keys, since=None):
        """`since`: where in the speech log what the step hears begins; by default here."""
        self.what = what
        start = len(spoken()) if since is None else since
        for key in keys:
            if key.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", str(pace["type_delay"]), key[5:]],
                               check=True)
            else:
                subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
            time.sleep(pace["key_pause"])
        self.start = start
        self.said = ""

    def hears(self, *expected, seconds=20.0, quiet=None):
        """Waits until Orca has said every one of `expected` and then nothing more for a while."""
        quiet = pace["quiet"] if quiet is None else quiet
        end = time.monotonic() + seconds
        quiet_since, length = time.monotonic(), -1
        while time.monotonic() < end:
            self.said = plain(spoken()[self.start:])
            if len(self.said) != length:
                quiet_since, length = time.monotonic(), len(self.said)
            if all(e in self.said for e in expected) and time.monotonic() - quiet_since > quiet:
                break
            time.sleep(0.1)
        print("  %s: %r" % (self.what, self.said), flush=True)
        for e in expected:
            check(e in self.said, "%s: Orca says %r" % (self.what, e))
        return self

    def once(self, *texts):
        for text in texts:
            check(self.said.count(text) == 1, "%s: %r is said once" % (self.what, text))
        return self

    def never(self, *texts):
        for text in texts:
            check(text not in self.said, "%s: %r is not said" % (self.what, text))
        return self


def finish(name):
    """Prints the whole session's speech and the verdict, and ends the driver with it."""
    print("--- the whole session as Speech Dispatcher was given it:")
    print(spoken(), end="", flush=True)
    print("---")
    if failures:
        print("%s: %d checks FAILED" % (name, len(failures)))
        sys.exit(1)
    print("%s: OK" % name)
