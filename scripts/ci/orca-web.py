#!/usr/bin/python3
"""Drives Chromium and Firefox ESR on the built site with real key presses (xdotool) while Orca reads it, and
checks what Orca said in Speech Dispatcher's log, the file named by the one argument. Run by
orca-web.sh, which starts the display, the buses, Speech Dispatcher, Orca and the site's server
(ZENSOMAT_WEB_URL)."""

import json
import os
import subprocess

from orcaspeech import Step, check, finish, set_pace, spoken

# The browsers take keys and speak their changes later than the program does.
set_pace(type_delay=80, key_pause=0.2, quiet=1.5)


def tab_to(name, tries=8):
    """Tab until Orca names `name`. Each stop on the way is a box or a button ("…knopf"): the
    next Tab waits for it, or on a busy machine a late name would be passed by."""
    for _ in range(tries):
        said = Step("Tab towards %s" % name, "Tab").hears("knopf", seconds=10).said
        if name in said:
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
    # Orca in Firefox may read the whole page at this first key, in pieces with pauses between
    # them on a busy machine: the next key waits for the reading's end, as a key taken during it
    # goes to the reading and leaves Orca out of focus mode. Digits are typed only once Orca has
    # gone into focus mode; before it, they are its browse-mode keys.
    reading = 1.5 if name == "chromium" else 4.0
    Step("Tab", "Tab").hears("Punktetabelle", seconds=40, quiet=reading)
    Step("Tab", "Tab").hears("Maximale Punktzahl in Test", "Fokus-Modus")
    (Step("50 typed", "ctrl+a", "type:50", "Return")
     .hears("Note 1, Punkte 50 bis 48, Max. Fehler 2")
     .once("Note 1, Punkte 50 bis 48, Max. Fehler 2"))
    (Step("Up", "Up").hears("Note 1, Punkte 51 bis 48").once("Note 1, Punkte 51 bis 48"))

    # The bar: Tab past "Berechnen" to "Zensomat", Enter.
    Step("Tab", "Tab").hears("Berechnen")
    Step("Tab", "Tab").hears("Zensomat")
    Step("Enter on Zensomat", "Return").hears("Notenberechner").once("Notenberechner")
    Step("Tab", "Tab").hears("Berechnen")
    Step("Tab", "Tab").hears("Maximale Punktzahl in Test", "Fokus-Modus")
    # The echo of each typed digit is the browser's and Orca's, and on a busy machine the next
    # digit can cut the first one's: the last is heard, the box reads the whole on the way back.
    Step("40 typed", "type:40").hears("0")
    Step("Tab", "Tab").hears("Menge an Punkte die du hast")
    Step("38 typed", "type:38").hears("8")
    # One key at a time, as a pupil listens between them: two at once, the first focus is
    # passed over unread on a busy machine.
    Step("back to the box", "shift+Tab").hears("Maximale Punktzahl in Test 40")
    Step("back to Berechnen", "shift+Tab").hears("Berechnen")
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


main()
finish("orca-web")
