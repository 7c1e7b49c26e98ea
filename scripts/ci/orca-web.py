#!/usr/bin/python3
"""Drives Chromium and Firefox ESR on the built site with real key presses (xdotool) while Orca reads it, and
checks what Orca said in Speech Dispatcher's log, the file named by the one argument. Run by
orca-web.sh, which starts the display, the buses, Speech Dispatcher, Orca and the site's server
(ZENSOMAT_WEB_URL)."""

import json
import os
import re
import subprocess
import sys
import time

spoken_file = sys.argv[1]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def spoken():
    with open(spoken_file, encoding="utf-8") as f:
        return f.read()


def plain(text):
    return re.sub(r"\s+", " ", text).strip()


class Step:
    """One thing a pupil does: keys pressed, then what Orca says until it falls silent."""

    def __init__(self, what, *keys, since=None):
        self.what = what
        start = len(spoken()) if since is None else since
        for key in keys:
            if key.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "80", key[5:]], check=True)
            else:
                subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
            time.sleep(0.2)
        self.start = start
        self.said = ""

    def hears(self, *expected, seconds=20.0, quiet=1.5):
        """Waits until Orca has said every one of `expected` and then nothing more for a while."""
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

    def echoes(self, text):
        """Typed text, which one browser echoes whole and another letter by letter."""
        check(text in self.said.replace(" ", ""), "%s: Orca echoes %r" % (self.what, text))
        return self

    def once(self, *texts):
        for text in texts:
            check(self.said.count(text) == 1, "%s: %r is said once" % (self.what, text))
        return self

    def never(self, *texts):
        for text in texts:
            check(text not in self.said, "%s: %r is not said" % (self.what, text))
        return self


def tab_to(name, tries=8):
    """Tab until Orca names `name`."""
    for _ in range(tries):
        if name in Step("Tab towards %s" % name, "Tab").hears(seconds=5).said:
            return
    check(False, "Tab reaches %r" % name)


def chromium(url, profile):
    # A German browser: it offers no translation of the German page, which Orca would read out.
    os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "de-DE,de"}}, f)
    return subprocess.Popen(
        ["chromium", "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
         "--force-renderer-accessibility", "--disable-gpu", "--lang=de", "--no-sandbox",
         "--window-position=0,0", "--window-size=1200,1000", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--password-store=basic",
         "--disable-features=Translate,MediaRouter", url],
        stdout=open(os.path.join(os.environ["LOGS"], "chromium.log"), "w"),
        stderr=subprocess.STDOUT)


# A fresh profile that starts straight on the page: no first-run pages, no offers, no
# translation of the German page, no traffic of its own.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "toolkit.telemetry.enabled": False,
    "app.normandy.enabled": False,
    "app.update.enabled": False,
    "browser.translations.enable": False,
    "browser.translations.automaticallyPopup": False,
    "intl.accept_languages": "de-DE, de",
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.region.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.tabs.warnOnClose": False,
}


def firefox(url, profile):
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
        for name, value in FIREFOX_PREFS.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    return subprocess.Popen(
        ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, url],
        stdout=open(os.path.join(os.environ["LOGS"], "firefox.log"), "w"),
        stderr=subprocess.STDOUT)


def main():
    url = os.environ["ZENSOMAT_WEB_URL"]
    # Each browser in turn, under the same Orca, each from a fresh profile.
    for name in os.environ.get("ZENSOMAT_ORCA_BROWSERS", "chromium firefox").split():
        print("=== %s" % name, flush=True)
        start = {"chromium": chromium, "firefox": firefox}[name]
        before = len(spoken())
        browser = start(url, os.path.join(os.environ["SESSION"], name))
        try:
            run(name, before)
        finally:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()


def run(name, loaded):
    # A browser's first start on a busy machine can take most of a minute.
    window = subprocess.run(["timeout", "90", "xdotool", "search", "--sync", "--onlyvisible",
                             "--name", "Zensomat"], capture_output=True, text=True).stdout.split()
    check(bool(window), "%s shows the site" % name)
    if not window:
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)

    # Arrival: Orca reads the page once it has loaded, whole: the start page is in the page as it
    # comes, so the summary counts its table and the reading has its heading, grades, box and
    # button, once, and nothing of the page changes under Orca afterwards. Orca in Firefox names
    # the window at the load and reads the page only at the first key.
    if name == "chromium":
        arrival = Step("%s: load" % name, since=loaded).hears(
            "Laden von Zensomat abgeschlossen", "1 Tabelle", "Punktetabelle Überschrift",
            "Note Spaltenkopf", "Maximale Punktzahl in Test 0", "Berechnen Druckknopf",
            "Navigation Seiten", seconds=40, quiet=4.0)
        arrival.once("Punktetabelle Überschrift").never("bis")
    else:
        Step("%s: load" % name, since=loaded).hears("Zensomat", seconds=40, quiet=4.0).never("bis")
    # The start page shows the table; Tab goes from the page's top into it, then into the box.
    Step("Tab", "Tab").hears("Punktetabelle")
    Step("Tab", "Tab").hears("Maximale Punktzahl in Test")
    (Step("50 typed", "ctrl+a", "type:50", "Return")
     .hears("Note 1, Punkte 50 bis 48, Max. Fehler 2")
     .once("Note 1, Punkte 50 bis 48, Max. Fehler 2"))
    (Step("Up", "Up").hears("Note 1, Punkte 51 bis 48").once("Note 1, Punkte 51 bis 48"))

    # The bar: Tab past "Berechnen" to "Zensomat", Enter.
    Step("Tab", "Tab").hears("Berechnen")
    Step("Tab", "Tab").hears("Zensomat")
    Step("Enter on Zensomat", "Return").hears("Notenberechner").once("Notenberechner")
    Step("Tab", "Tab").hears("Berechnen")
    Step("Tab", "Tab").hears("Maximale Punktzahl in Test")
    Step("40 typed", "type:40").hears().echoes("40")
    Step("Tab", "Tab").hears("Menge an Punkte die du hast")
    Step("38 typed", "type:38").hears("8")
    Step("back to Berechnen", "shift+Tab", "shift+Tab").hears("Berechnen")
    (Step("Enter on Berechnen", "Return").hears("95 Prozent ist richtig. Note 2")
     .once("95 Prozent ist richtig", "Note 2"))
    (Step("Space on Berechnen", "space").hears("95 Prozent ist richtig. Note 2")
     .once("95 Prozent ist richtig", "Note 2"))

    # To the average page from the bar with Space.
    tab_to("Durchschnitt Druckknopf")
    Step("Space on Durchschnitt", "space").hears("Durchschnittberechner")
    Step("Tab", "Tab").hears("Wie viele sechsen gibt es")
    (Step("Up on the sixes", "Up").hears("Der Durchschnitt ist 6")
     .once("Der Durchschnitt ist 6"))
    Step("Tab", "Tab").hears("Wie viele fünfen gibt es")
    # Live text goes out without punctuation: the decimal comma is not heard as such.
    (Step("2 typed into the fives", "type:2", "Return").hears("Der Durchschnitt ist 5")
     .once("Der Durchschnitt ist 5"))

    print("--- the whole session as Speech Dispatcher was given it:")
    print(spoken(), end="", flush=True)
    print("---")


main()
if failures:
    print("orca-web: %d checks FAILED" % len(failures))
    sys.exit(1)
print("orca-web: OK")
