#!/usr/bin/python3
"""The web page in headless Chromium, driven through WebDriver (Debian's
python3-selenium and chromium-driver), served on 127.0.0.1: keys typed as
real key events, the canvas compared dot for dot with klvt-run --png of
the same keys, Save's download with klvt-run's file, seeded random walks
through every menu against klvt-run's picture and files, a chosen and a
dropped file with the editor's Load and klvt-convert, names in any
capitals and Delete, the export with klvt-convert's output, the way out
of the screen, the dots at every size, touch at a phone's size, colours
picked and typed with the preview and the contrast table, the link in
the address opened in a fresh profile, and the CPU an idle page takes.

usage: page_test.py SITE_DIR KLVT_RUN KLVT_CONVERT WORK_DIR
KLVT_WEB_WALKS (3), KLVT_WEB_SEED (1) and KLVT_WEB_WALK_MOVES (24) set how
many walks, from which seed and how long; a failing walk names its seed.
Exits 0, 1 on a failure, 77 when Chromium cannot start here."""

import base64
import functools
import http.server
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

PAGE, KLVT_RUN, KLVT_CONVERT, WORK = map(os.path.abspath, sys.argv[1:5])
WIDTH, HEIGHT = 720, 400
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


# The folder as ./dev web serves it (the precompressed files where the
# browser takes them), or as the plainest static host does.
def serve(directory, plain=False):
    if plain:
        handler = functools.partial(QuietHandler, directory=directory)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    else:
        sys.path.insert(0, os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "../../platform/web"))
        sys.dont_write_bytecode = True  # nothing beside the sources
        import serve as site
        server = site.server(directory)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(downloads):
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--window-size=1500,1000",
                     "--disable-gpu", "--no-first-run"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses root else
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
        "profile.default_content_setting_values.automatic_downloads": 1,
    })
    driver = webdriver.Chrome(options=options,
                              service=Service("/usr/bin/chromedriver"))
    # Chromium holds a .pl (a Perl script, to it) as dangerous until a
    # person keeps it; downloads allowed through the protocol are kept.
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


# A page that runs without end holds chromedriver's every call to it, and
# chromedriver with it: the run ends there, with Chromium killed.
class Hung(Exception):
    pass


def within(seconds, call):
    done = []
    threading.Thread(target=lambda: done.append(call()), daemon=True).start()
    end = time.monotonic() + seconds
    while not done and time.monotonic() < end:
        time.sleep(0.05)
    return bool(done)


def kill_tree(pid):
    for child in os.listdir("/proc"):
        try:
            if child.isdigit() and open("/proc/%s/stat" % child).read() \
                    .rsplit(")", 1)[1].split()[1] == str(pid):
                kill_tree(int(child))
        except OSError:
            continue
    try:
        os.kill(pid, signal.SIGKILL)
    except OSError:
        pass


def wait_for(driver, script, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if driver.execute_script(script):
            return True
        time.sleep(0.05)
    return False


# The program has drawn its frame and sleeps until a key comes, and has
# stayed so for a moment (a wait of its own is no sleep). The walks look
# once: they type hundreds of keys.
def settle(driver, looks=3):
    for look in range(looks):
        if look:
            time.sleep(0.05)
        if not wait_for(driver, "return window.klvtPage && klvtPage.asleep()"):
            raise RuntimeError("the page never went to sleep")


def load(driver, url):
    driver.get(url)
    settle(driver)


# Key scripts in klvt-run's words, typed as the browser's key events.
def key_names():
    from selenium.webdriver.common.keys import Keys
    return {"Up": Keys.UP, "Down": Keys.DOWN, "Left": Keys.LEFT,
            "Right": Keys.RIGHT, "Enter": Keys.ENTER, "Tab": Keys.TAB,
            "Esc": Keys.ESCAPE, "Backspace": Keys.BACKSPACE,
            "Space": Keys.SPACE, "Home": Keys.HOME, "End": Keys.END,
            "PgUp": Keys.PAGE_UP, "PgDn": Keys.PAGE_DOWN,
            "Ins": Keys.INSERT, "Del": Keys.DELETE, "F1": Keys.F1,
            "F5": Keys.F5, "F6": Keys.F6, "F9": Keys.F9, "F10": Keys.F10}


def type_keys(driver, script, looks=3):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    names = key_names()
    canvas = driver.find_element("id", "screen")
    for word in split_script(script):
        actions = ActionChains(driver)
        if word == "Alt":
            actions.key_down(Keys.ALT, canvas).key_up(Keys.ALT)
        elif word.startswith('"'):
            actions.send_keys_to_element(canvas, word.strip('"'))
        else:
            actions.send_keys_to_element(canvas, names[word])
        actions.perform()
        settle(driver, looks)


def split_script(script):
    words, i = [], 0
    while i < len(script):
        if script[i].isspace():
            i += 1
        elif script[i] == '"':
            close = script.index('"', i + 1)
            words.append(script[i:close + 1])
            i = close + 1
        else:
            end = i
            while end < len(script) and not script[end].isspace():
                end += 1
            words.append(script[i:end])
            i = end
    return words


# The canvas's dots as RGB bytes, taken in the blink's visible phase: the
# phase and the dots are read in one go, between two of the page's frames.
CANVAS_RGB = """
const c = document.getElementById('screen').getContext('2d');
if (!klvtPage.blinkShown()) return null;
const d = c.getImageData(0, 0, 720, 400).data;
const rgb = new Uint8Array(720 * 400 * 3);
for (let i = 0, j = 0; i < d.length; i += 4) {
  rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2];
}
let s = '';
for (let i = 0; i < rgb.length; i += 32768)
  s += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
return btoa(s);
"""


def canvas_rgb(driver):
    end = time.monotonic() + 3
    while time.monotonic() < end:
        data = driver.execute_script(CANVAS_RGB)
        if data:
            return base64.b64decode(data)
        time.sleep(0.02)
    raise RuntimeError("the blink never showed its visible phase")


def png_rgb(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def klvt_run(script, directory, png=None):
    command = [KLVT_RUN, "--dir", directory, "--keys", script]
    if png:
        command += ["--png", png]
    subprocess.run(command, capture_output=True)


def differing_dots(a, b):
    if len(a) != len(b):
        return -1
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def fresh_folder(name):
    path = os.path.join(WORK, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


# Empties the page's folder and its store (IndexedDB's database named
# after the folder), and waits until the store is empty.
def clear_page_folder(driver):
    driver.execute_async_script("""
      const done = arguments[arguments.length - 1];
      const m = klvtPage.module();
      for (const n of m.FS.readdir('/klvt'))
        if (n !== '.' && n !== '..') m.FS.unlink('/klvt/' + n);
      indexedDB.open('/klvt').onsuccess = e => {
        const t = e.target.result.transaction('FILE_DATA', 'readwrite');
        t.objectStore('FILE_DATA').clear();
        t.oncomplete = () => { e.target.result.close(); done(); };
      };""")


# ---- the screens


SCREENS = [
    ("start", ""),
    ("the Palette menu", "Alt"),
    ("the Color menu", "Alt Right"),
    ("the Options menu", "Alt Right Right"),
    ("the Help menu", "Alt Right Right Right"),
    ("the menu by F10", "F10 Right"),
    ("F10 at the Save prompt", 'Alt Down Enter "a" F10 "b"'),
    ("the test screen", "Alt Right Right Enter"),
    ("the help screen", "Alt Right Right Right Enter"),
    ("the Save prompt", 'Alt Down Enter "ab"'),
    ("a colour edited", "Down Down Tab Right Right Down Right"),
]


def test_screens(driver, url):
    for what, script in SCREENS:
        load(driver, url)
        type_keys(driver, script)
        shown = canvas_rgb(driver)
        folder = fresh_folder("screens")
        png = os.path.join(WORK, "screen.png")
        klvt_run(script, folder, png)
        wanted = png_rgb(png)
        n = differing_dots(shown, wanted)
        check(n == 0, "%s: the canvas is klvt-run's picture (%s dots "
              "differ)" % (what, n))


# Keys typed faster than one a frame, and a key held (its repeats).
def test_fast_keys(driver, url):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    load(driver, url)
    canvas = driver.find_element("id", "screen")
    actions = ActionChains(driver)
    actions.send_keys_to_element(canvas, Keys.TAB)
    for _ in range(40):
        actions.send_keys(Keys.RIGHT)
    actions.send_keys(Keys.DOWN, Keys.RIGHT, Keys.RIGHT, Keys.RIGHT)
    actions.perform()
    settle(driver)
    png = os.path.join(WORK, "fast.png")
    klvt_run("Tab " + "Right " * 40 + "Down Right Right Right",
             fresh_folder("fast"), png)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "44 keys typed at once: none lost (%s dots differ)" % n)


def test_blink(driver, url):
    load(driver, url)
    type_keys(driver, "Alt Right Right Enter")
    frames = driver.execute_script("return klvtPage.frames")
    time.sleep(2)
    blinks = driver.execute_script("return klvtPage.frames") - frames
    # 2 s at the VGA's 228 ms a phase: 8 or 9 changes of phase.
    check(7 <= blinks <= 10, "the test screen blinks at the VGA's rate "
          "(%d phases in 2 s)" % blinks)
    load(driver, url)
    frames = driver.execute_script("return klvtPage.frames")
    time.sleep(1)
    check(driver.execute_script("return klvtPage.frames") == frames,
          "the desktop, which has no blinking cell, draws no frames")


# Alt goes down on the screen and its release never reaches it: the focus
# went to the command field, the page was hidden, or the window was left
# (Alt+Tab). That Alt led elsewhere: it must not open the menu, and
# nothing of it may stay held.
ALT_LOSSES = [
    ("the command field took the focus",
     "document.getElementById('command').focus();"),
    ("the page was hidden",
     "Object.defineProperty(document, 'visibilityState', "
     "{value: 'hidden', configurable: true});"
     "document.dispatchEvent(new Event('visibilitychange'));"
     "delete document.visibilityState;"),
    ("the window was left", "window.dispatchEvent(new Event('blur'));"),
]


def test_alt_lost(driver, url):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    png = os.path.join(WORK, "alt.png")
    klvt_run("Down Down", fresh_folder("alt"), png)
    wanted = png_rgb(png)
    for what, lose in ALT_LOSSES:
        load(driver, url)
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "rawKeyDown", "key": "Alt", "code": "AltLeft",
            "windowsVirtualKeyCode": 18, "modifiers": 1})
        settle(driver)
        driver.execute_script(lose)
        settle(driver)
        canvas = driver.find_element("id", "screen")
        ActionChains(driver).send_keys_to_element(canvas, Keys.DOWN,
                                                  Keys.DOWN).perform()
        settle(driver)
        n = differing_dots(canvas_rgb(driver), wanted)
        check(n == 0, "Alt held while %s is forgotten: then Down Down is "
              "the chooser's (%s dots differ)" % (what, n))


# A way out of the screen that the program has no use for, and back in
# (WCAG 2.1.2): F6 leads to the next control and Shift-Tab to the one
# before, and Tab from there comes back; no key of it reaches the
# program, and Tab on the screen is still the program's.
def test_leave_screen(driver, url):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    on_screen = "return document.activeElement.id === 'screen'"

    def press(name):
        actions = ActionChains(driver)
        if name.startswith("Shift-"):
            actions.key_down(Keys.SHIFT)
        actions.send_keys(key_names()[name.split("-")[-1]])
        if name.startswith("Shift-"):
            actions.key_up(Keys.SHIFT)
        actions.perform()
    for way, back in [("F6", "Shift-Tab"), ("Shift-Tab", "Tab")]:
        load(driver, url)
        driver.find_element("id", "screen").click()
        press(way)
        check(not driver.execute_script(on_screen),
              "%s leaves the screen" % way)
        press(back)
        check(driver.execute_script(on_screen),
              "%s comes back to the screen" % back)
        ActionChains(driver).send_keys(Keys.TAB).perform()
        settle(driver)
        png = os.path.join(WORK, "leave.png")
        klvt_run("Tab", fresh_folder("leave"), png)
        n = differing_dots(canvas_rgb(driver), png_rgb(png))
        check(n == 0, "after %s and %s, the screen took only the Tab "
              "(%s dots differ)" % (way, back, n))
    # The browser's keys stay the browser's; the program's are kept.
    for key, code, ctrl, taken in [("r", "KeyR", True, False),
                                   ("F5", "F5", False, False),
                                   ("l", "KeyL", True, False),
                                   ("ArrowDown", "ArrowDown", False, True),
                                   ("a", "KeyA", False, True)]:
        kept = driver.execute_script("""
          const e = new KeyboardEvent('keydown', {key: arguments[0],
            code: arguments[1], ctrlKey: arguments[2], cancelable: true});
          document.getElementById('screen').dispatchEvent(e);
          return e.defaultPrevented;""", key, code, ctrl)
        check(kept == taken, "%s%s is %s" % ("Ctrl+" if ctrl else "", key,
              "the program's" if taken else "left to the browser"))
        settle(driver)


# A prompt takes Alt held for a key at every poll and never idles while it
# is down: the page must still hear Alt go up, and then shows what
# klvt-run shows (the field filled with blanks), not hang for good.
def test_alt_held_at_prompt(driver, url):
    for what, script in [("Load", "Alt Enter"), ("Save", "Alt Down Enter")]:
        load(driver, url)
        type_keys(driver, script)
        alt = {"key": "Alt", "code": "AltLeft", "windowsVirtualKeyCode": 18}

        def hold_alt():
            driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                   dict(alt, type="rawKeyDown", modifiers=1))
            time.sleep(0.5)
            driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                   dict(alt, type="keyUp"))
            return True
        if not within(10, hold_alt):
            raise Hung("Alt held at the %s prompt hangs the page" % what)
        settle(driver)
        png = os.path.join(WORK, "held.png")
        klvt_run(script + " AltDown AltUp", fresh_folder("held"), png)
        n = differing_dots(canvas_rgb(driver), png_rgb(png))
        check(n == 0, "Alt held at the %s prompt, then let go: the page "
              "goes on as klvt-run (%s dots differ)" % (what, n))


# Keys typed at the screen once KLVT has ended are nobody's: the next
# start must not act on them.
def test_keys_after_end(driver, url):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    load(driver, url)
    canvas = driver.find_element("id", "screen")
    ActionChains(driver).send_keys_to_element(canvas, Keys.ESCAPE).perform()
    settle(driver)
    ActionChains(driver).send_keys("y").perform()
    wait_for(driver, "return !document.getElementById('restart').hidden", 5)
    canvas.click()
    ActionChains(driver).send_keys_to_element(
        canvas, Keys.TAB, Keys.RIGHT, Keys.RIGHT, Keys.DOWN, Keys.RIGHT) \
        .perform()
    driver.find_element("id", "restart").click()
    settle(driver)
    folder = fresh_folder("after-end")
    state = os.path.join(folder, "state")
    subprocess.run([KLVT_RUN, "--state", state, "--dir", folder, "--keys",
                    "Esc y"], capture_output=True)
    png = os.path.join(WORK, "after-end.png")
    subprocess.run([KLVT_RUN, "--state", state, "--dir", folder, "--png",
                    png], capture_output=True)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "keys typed after the end are not kept for the next start "
          "(%s dots differ from a second run)" % n)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check("has ended" not in note, "started again, the page no longer says "
          "KLVT has ended: " + note)


# ---- random walks


# Names the walks Save and Load under; none holds a y, so that no text
# typed where the exit question happens to stand ends the program.
WALK_NAMES = ["pal", "walk1", "zz9", "b", "gr\u00fcn", ".x"]
GOOD_VALUES = ["0", "63", "05", "+7", "-0", "$F", "$a", " 9", "31", "17"]
BAD_VALUES = ["64", "-1", "99", "x", "6 ", "", "$", "+"]


def quoted(text):
    return ['"%s"' % text] if text else []


def walk_name(rng):
    name = rng.choice(WALK_NAMES)
    if rng.random() < 0.2:  # typed wrong first, mended with Backspace
        return quoted(name + "q") + ["Backspace"]
    if rng.random() < 0.1:  # Alt at a prompt types blanks while it is held
        return quoted(name) + [walk_alt(rng)]
    if rng.random() < 0.1:  # a key that types no letter types its code
        return quoted(name) + [rng.choice(ODD_KEYS)]
    return quoted(name)


def walk_pick(rng):
    words = [rng.choice(["Up", "Down"]) for _ in range(rng.randint(0, 6))]
    if rng.random() < 0.3:  # a pick ignores Tab and Alt
        words.insert(rng.randint(0, len(words)), rng.choice(["Tab", "Alt"]))
    return words + ["Enter"]


def walk_value(rng):
    words = []
    while rng.random() < 0.25:  # refused, and asked again after 200 ms
        words += quoted(rng.choice(BAD_VALUES)) + ["Enter"]
    if rng.random() < 0.1:  # Esc asks to exit; No asks the field again
        words += ["Esc", '"n"']
    return words + quoted(rng.choice(GOOD_VALUES)) + ["Enter"]


def walk_answer(rng):
    return [rng.choice(['"n"', '"N"', "Enter", "Space", "Esc", "Down",
                        "Alt"])]


def walk_any_key(rng):
    return [rng.choice(["Space", "Enter", "Down", '"a"', "Esc", "Alt"])]


# What follows each item's Enter: (menu, item) -> the keys it waits for.
WALK_ITEMS = {
    (0, 0): lambda rng: (["Esc"] if rng.random() < 0.15 else
                         walk_name(rng) + ["Enter"]),
    (0, 1): lambda rng: (["Esc"] if rng.random() < 0.1 else
                         walk_name(rng) + ["Enter"]),
    (0, 2): lambda rng: [],
    (0, 3): lambda rng: [],
    (0, 4): lambda rng: [],
    (0, 5): walk_answer,
    (1, 0): lambda rng: [],
    (1, 1): lambda rng: walk_bars(rng, False),
    (1, 2): lambda rng: walk_value(rng) + walk_value(rng) + walk_value(rng),
    (1, 3): walk_pick,
    (1, 4): walk_pick,
    (1, 5): lambda rng: [],
    (2, 0): walk_any_key,
    (2, 1): walk_pick,
    (2, 2): lambda rng: [],
    (2, 3): lambda rng: [],
    (3, 0): walk_any_key,
}


# Keys the editor has no use for, but a prompt takes. The other function
# keys, Shift-Tab and Ctrl with a letter are the browser's on the page.
ODD_KEYS = ["Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1"]
# A key typed while Alt is held: the BIOS gives Alt with a letter as its
# scan code alone.
ALT_CHORDS = {"Alt-A": "AltDown Key:1E00 AltUp",
              "Alt-X": "AltDown Key:2D00 AltUp",
              "Alt-Down": "AltDown Down AltUp"}


def walk_alt(rng):
    return "F10" if rng.random() < 0.2 else "Alt"


# Alt opens the Palette menu on the item it kept; Right to the menu, Up to
# its first item (none of them wraps), Down to the item.
def walk_command(rng):
    menu, item = rng.choice(sorted(WALK_ITEMS))
    if rng.random() < 0.3:  # the files, more often than the rest
        menu, item = 0, rng.choice([0, 1])
    words = [walk_alt(rng)] + ["Right"] * menu + ["Up"] * 5 + \
        ["Down"] * item + ["Enter"]
    return words + WALK_ITEMS[(menu, item)](rng)


def walk_bars(rng, tab=True):
    words = ["Tab"] if tab else []
    for _ in range(rng.randint(1, 10)):
        words.append(rng.choice(["Up", "Down", "Right", "Right", "Left"]))
    return words + (["Tab"] if rng.random() < 0.7 else [])


def walk_browse(rng):
    words = [walk_alt(rng)]
    for _ in range(rng.randint(1, 8)):
        words.append(rng.choice(["Up", "Down", "Left", "Right"]))
    return words + [rng.choice(["Esc", "Alt", "F10"])]


def walk_moves(rng, count):
    moves = []
    for _ in range(count):
        kind = rng.random()
        if kind < 0.15:
            words = [rng.choice(["Up", "Down"])
                     for _ in range(rng.randint(1, 8))]
        elif kind < 0.3:
            words = walk_bars(rng)
        elif kind < 0.4:
            words = walk_browse(rng)
        elif kind < 0.45:
            words = ["Esc"] + walk_answer(rng)
        elif kind < 0.5:
            words = [rng.choice(ODD_KEYS) for _ in range(rng.randint(1, 3))]
        elif kind < 0.53:
            words = [rng.choice(sorted(ALT_CHORDS))]
        else:
            words = walk_command(rng)
        moves.append(words)
    return moves


# klvt-run's words for the page's: klvt-run types a text's bytes, so a
# letter of code page 437 beyond ASCII goes as its key word.
def run_script(words):
    run = []
    for w in words:
        if w.startswith('"'):
            for c in w.strip('"'):
                if ord(c) < 128:
                    run.append('"%s"' % c)
                else:
                    run.append("Key:00%02X" % c.encode("cp437")[0])
        else:
            run.append(ALT_CHORDS.get(w, w))
    return " ".join(run)


# A walk's keys, typed at the screen that has the focus (a click for each
# would cost a quarter of a second). Paced, the program takes each key
# before the next comes; in a burst the keys between two Alts come in one
# go, as fast as the browser hands them on (into a wait, the File Error's
# second, or while the program draws). An Alt (or F10) always comes to a
# program that has taken every key before it, and has taken the Alt before
# the next key: a key in the buffer while Alt is held is lost, and an Alt
# pressed and let go inside a wait is never seen (the program looks at it
# as a level, after the wait), on the PC as here, where klvt-run's keys
# come 1.5 s apart. A burst is at most the 15 keys the BIOS buffer holds:
# typed into a wait, the next would be lost, on the PC as here.
def type_walk(driver, words, burst):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    names, actions, waiting = key_names(), ActionChains(driver), 0
    for word in words:
        alt = word in ("Alt", "F10") or word in ALT_CHORDS
        keys = [word] if alt or not word.startswith('"') else word.strip('"')
        if waiting and (alt or not burst or waiting + len(keys) > 15):
            actions.perform()
            settle(driver, 1)
            actions, waiting = ActionChains(driver), 0
        if word == "Alt":
            actions.key_down(Keys.ALT).key_up(Keys.ALT)
        elif word.startswith(("Shift-", "Ctrl-", "Alt-")):
            held = {"Shift": Keys.SHIFT, "Ctrl": Keys.CONTROL,
                    "Alt": Keys.ALT}[word.split("-")[0]]
            key = word.split("-")[1]
            actions.key_down(held).send_keys(names.get(key, key.lower())) \
                .key_up(held)
        else:
            actions.send_keys(*[names.get(k, k) for k in keys])
        waiting += len(keys)
        if alt:
            actions.perform()
            settle(driver, 1)
            actions, waiting = ActionChains(driver), 0
    if waiting:
        actions.perform()
        settle(driver, 1)


def page_folder(driver):
    return {name: base64.b64decode(data) for name, data in
            driver.execute_script("""
      const f = klvtPage.module().FS, files = {};
      for (const n of f.readdir('/klvt'))
        if (f.isFile(f.stat('/klvt/' + n).mode))
          files[n] = btoa(String.fromCharCode(...f.readFile('/klvt/' + n)));
      return files;""").items()}


def folder_files(folder):
    return {name: open(os.path.join(folder, name), "rb").read()
            for name in os.listdir(folder)}


# The page offers a Save under a name every browser keeps as it is: "_"
# before a leading dot or blank, "_" for a control character.
def download_name(name):
    return ("_" if name[:1] in (".", " ") else "") + "".join(
        "_" if ord(c) < 32 or ord(c) == 127 else c for c in name)


# The newest download of each name: Chromium names the next "abc (1).pl",
# "abc (2).pl", ...
def newest_downloads(downloads):
    newest = {}
    for f in os.listdir(downloads):
        m = re.fullmatch(r"(.*?)(?: \((\d+)\))?\.pl", f)
        if m:
            n = int(m.group(2) or 0)
            if newest.get(m.group(1) + ".pl", (-1,))[0] < n:
                newest[m.group(1) + ".pl"] = (n, os.path.join(downloads, f))
    return {name: open(path, "rb").read() for name, (n, path) in
            newest.items()}


def walk_checkpoint(driver, seed, words, what):
    png = os.path.join(WORK, "walk.png")
    klvt_run(run_script(words), fresh_folder("walk-run"), png)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "walk %d %s, %d keys: the canvas is klvt-run's picture "
          "(%s dots differ)" % (seed, what, len(words), n))
    if n:
        print("     its keys: " + run_script(words))
    return n == 0


# Seeded random walks through every menu, typed into the page as the
# browser's key events, against klvt-run of the same keys: the canvas at
# a checkpoint and at the end, and the files Saved (the page's folder, its
# downloads and, after a reload, its store).
def test_walks(driver, url, downloads):
    walks = int(os.environ.get("KLVT_WEB_WALKS", "3"))
    first = int(os.environ.get("KLVT_WEB_SEED", "1"))
    length = int(os.environ.get("KLVT_WEB_WALK_MOVES", "24"))
    for seed in range(first, first + walks):
        walk(driver, url, downloads, seed, length)


def walk(driver, url, downloads, seed, length):
    rng = random.Random(seed)
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    for f in os.listdir(downloads):
        os.remove(os.path.join(downloads, f))
    driver.find_element("id", "screen").click()
    moves = walk_moves(rng, length)
    checkpoint = rng.randrange(1, length)
    words = []
    for i, move in enumerate(moves):
        type_walk(driver, move, rng.random() < 0.3)
        words += move
        if i == checkpoint and not walk_checkpoint(driver, seed, words,
                                                   "at move %d" % i):
            return
    if not walk_checkpoint(driver, seed, words, "at its end"):
        return
    folder = fresh_folder("walk-run")
    klvt_run(run_script(words), folder)
    wanted = folder_files(folder)
    check(page_folder(driver) == wanted, "walk %d: the page's folder holds "
          "klvt-run's files byte for byte (%s)" % (seed, sorted(wanted)))
    offered = set(driver.execute_script("return klvtPage.downloads"))
    end = time.monotonic() + 10
    while set(newest_downloads(downloads)) != \
            set(map(download_name, offered)) and \
            time.monotonic() < end:
        time.sleep(0.1)
    # Two palettes offered under one name (a and b between) are left out: which came last is in Chromium's numbers only.
    kept = [download_name(name) for name in wanted]
    check({name: data for name, data in newest_downloads(downloads).items()
           if kept.count(name) < 2} ==
          {download_name(name): data for name, data in wanted.items()
           if kept.count(download_name(name)) < 2},
          "walk %d: Save's last download of each name is klvt-run's file "
          "(%s)" % (seed, sorted(offered)))
    load(driver, url)
    check(page_folder(driver) == wanted, "walk %d: after a reload the "
          "store gives back klvt-run's files" % seed)


# ---- files


def test_save_download(driver, url, downloads):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    for f in os.listdir(downloads):
        os.remove(os.path.join(downloads, f))
    script = 'Down Down Tab Right Right Right Alt Down Enter "abc" Enter'
    type_keys(driver, script)
    path = os.path.join(downloads, "abc.pl")
    end = time.monotonic() + 10
    while not os.path.exists(path) and time.monotonic() < end:
        time.sleep(0.1)
    folder = fresh_folder("save")
    klvt_run(script, folder)
    wanted = open(os.path.join(folder, "abc.pl"), "rb").read()
    got = open(path, "rb").read() if os.path.exists(path) else b""
    check(got == wanted, "Save's download is klvt-run's abc.pl byte for byte "
          "(%d bytes)" % len(got))
    type_keys(driver, 'Alt Down Enter "abc" Enter')
    offered = driver.execute_script("return klvtPage.downloads")
    check(offered == ["abc.pl", "abc.pl"], "a second Save of the same "
          "palette is offered again: %s" % offered)
    # Chromium would keep a palette with no name as "pl": a leading dot
    # hides a file. (DOS takes no name that begins with a dot or a blank,
    # or holds a control character, which Chromium would change too.)
    history = split_script(script + ' Alt Down Enter "abc" Enter')
    for name, script, saved in [("_.pl", "", ".pl")]:
        words = split_script("Alt Down Enter %s Enter" % script)
        type_walk(driver, words, False)
        path = os.path.join(downloads, name)
        end = time.monotonic() + 10
        while not os.path.exists(path) and time.monotonic() < end:
            time.sleep(0.1)
        history += words
        klvt_run(run_script(history), fresh_folder("save"))
        wanted = open(os.path.join(WORK, "save", saved), "rb").read()
        got = open(path, "rb").read() if os.path.exists(path) else b""
        check(got == wanted, "a palette saved as %r is downloaded as %s, "
              "klvt-run's %r byte for byte (downloads: %s)" %
              (saved, name, saved, os.listdir(downloads)))
    # The folder outlives the visit.
    load(driver, url)
    kept = driver.execute_script(
        "return klvtPage.module().FS.readdir('/klvt').includes('abc.pl')")
    check(kept, "abc.pl is still in the folder after a reload")


def drop(driver, name, data):
    driver.execute_script("""
      const bytes = Uint8Array.from(atob(arguments[1]), c => c.charCodeAt(0));
      const t = new DataTransfer();
      t.items.add(new File([bytes], arguments[0]));
      document.dispatchEvent(new DragEvent('drop', {dataTransfer: t,
                                                     bubbles: true}));""",
                          name, base64.b64encode(data).decode())


def pl_file(name, colors):
    return name.encode() + b"@" + bytes(colors)


def test_loads(driver, url):
    colors = [(i * 7 + k * 13) % 64 for i in range(16) for k in range(3)]
    cases = [
        ("a chosen .pl", "chosen", pl_file("chosen", colors), "choose"),
        ("a dropped .pl", "dropped", pl_file("inside", colors), "drop"),
        ("a dropped .pl with no @", "noat", b"\x01\x02" * 40, "drop"),
        ("a dropped empty .pl", "empty", b"", "drop"),
    ]
    for what, stem, data, how in cases:
        load(driver, url)
        clear_page_folder(driver)
        load(driver, url)
        folder = fresh_folder("load")
        path = os.path.join(folder, stem + ".pl")
        open(path, "wb").write(data)
        if how == "choose":
            driver.find_element("id", "choose").send_keys(path)
        else:
            drop(driver, stem + ".pl", data)
        wait_for(driver, "return klvtPage.module().FS.readdir('/klvt')"
                 ".includes('%s.pl')" % stem, 5)
        script = 'Alt Enter "%s" Enter' % stem
        type_keys(driver, script)
        time.sleep(1.2)  # a File Error stays a second
        settle(driver)
        shown = canvas_rgb(driver)
        png = os.path.join(WORK, "load.png")
        klvt_run(script, folder, png)
        n = differing_dots(shown, png_rgb(png))
        check(n == 0, "%s loads as in klvt-run (%s dots differ)" % (what, n))


# A dropped .pl keeps its bytes under a name the Load prompt takes (eight
# characters, each one a key types and DOS keeps) and loads by that name.
DROPPED_NAMES = [
    ("averylongpalettename.pl", "averylon"),
    ("my theme.pl", "my_theme"),    # DOS leaves blanks out of a name
    ("a.b;c.pl", "a_b_c"),          # and takes no second dot, no ";"
    ("con.pl", "_con"),             # and a device's name is no file's
    ("th\u00e8me.pl", "th\u00e8me"),  # code page 437 has the grave e
    ("\u65e5\u672c.pl", "__"),      # it has no Japanese
    (".pl", "palette"),
]


def test_dropped_names(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    for n, (dropped, stem) in enumerate(DROPPED_NAMES):
        inside = "name%d" % n
        drop(driver, dropped, pl_file(inside, range(48)))
        wait_for(driver, "return document.getElementById('note').textContent"
                 ".includes('Load it as ')", 5)
        note = driver.execute_script(
            "return document.getElementById('note').textContent")
        type_keys(driver, 'Alt Enter "%s" Enter' % stem)
        shown = driver.execute_script(
            "const m = klvtPage.module();"
            "return m.UTF8ToString(m._KlvtScreenText());")
        check(note.endswith("Load it as %s." % stem) and
              "Palette: " + inside in shown,
              "%s dropped is Loaded as %s: %s" % (dropped, stem, note))
    # A theme's name is cut as klvt-convert --name takes it: one "_" for a
    # letter the prompt would not take, however many bytes it has.
    drop(driver, "th\u00e8me.conf", KITTY_THEME.encode())
    wait_for(driver, "return document.getElementById('note').textContent"
             ".includes(' as th_me')", 5)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check(note.endswith("loaded as th_me"), "a theme's name of UTF-8 "
          "letters: " + note)
    # One named after a device gets a "_" before it: DOS opens no file of
    # a device's name.
    drop(driver, "aux.conf", KITTY_THEME.encode())
    wait_for(driver, "return document.getElementById('note').textContent"
             ".includes(' as _aux')", 5)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check(note.endswith("loaded as _aux"), "a theme named aux: " + note)


# A file chosen, edited and chosen again is taken again, as it is now, and
# once.
def test_choose_again(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    path = os.path.join(fresh_folder("again"), "same.pl")
    said = []
    for inside in ("one", "two"):
        open(path, "wb").write(pl_file(inside, range(48)))
        driver.find_element("id", "choose").send_keys(path)
        wait_for(driver, "return document.getElementById('note')"
                 ".textContent.includes('Load it as')", 5)
        said.append(driver.execute_script(
            "return document.getElementById('note').textContent"))
        driver.execute_script("document.getElementById('note')"
                              ".textContent = ''")
    check(said == ["same.pl is in the folder as same.pl: Load it as same.",
                   "same.pl is in the folder as same_2.pl: Load it as "
                   "same_2."], "the same file chosen twice: %s" % said)


KITTY_THEME = "".join("color%d #%02x%02x%02x\n" % (i, i * 16, 255 - i * 16,
                                                   (i * 40) % 256)
                      for i in range(16))


def test_theme_drop(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    folder = fresh_folder("theme")
    theme = os.path.join(folder, "mytheme.conf")
    open(theme, "w").write(KITTY_THEME)
    drop(driver, "mytheme.conf", KITTY_THEME.encode())
    wait_for(driver, "return document.getElementById('note').textContent"
             ".includes('loaded as mytheme')", 10)
    settle(driver)
    shown = canvas_rgb(driver)
    got = driver.execute_script("""
      const f = klvtPage.module().FS;
      return f.readdir('/klvt').includes('mytheme.pl') ?
             btoa(String.fromCharCode(...f.readFile('/klvt/mytheme.pl'))) :
             null;""")
    subprocess.run([KLVT_CONVERT, theme, "--name", "mytheme"], cwd=folder,
                   capture_output=True)
    wanted = open(os.path.join(folder, "mytheme.pl"), "rb").read()
    check(got is not None and base64.b64decode(got) == wanted,
          "a dropped kitty theme becomes klvt-convert --name's mytheme.pl")
    # The desktop waited in the chooser, so the theme was loaded as the
    # user loads a palette.
    png = os.path.join(WORK, "theme.png")
    klvt_run('Alt Enter "mytheme" Enter', folder, png)
    n = differing_dots(shown, png_rgb(png))
    check(n == 0, "a theme dropped on the waiting desktop is loaded "
          "(%s dots differ from klvt-run's Load)" % n)
    # With a menu open the keys would mean something else: the theme is
    # only kept, and the menu stays as it was.
    type_keys(driver, "Alt Right")
    before = canvas_rgb(driver)
    drop(driver, "other.conf", KITTY_THEME.replace("#00", "#22").encode())
    wait_for(driver, "return document.getElementById('note').textContent"
             ".includes('Load it as other')", 10)
    settle(driver)
    check(differing_dots(before, canvas_rgb(driver)) == 0,
          "a theme dropped on an open menu is kept, not loaded")
    type_keys(driver, "Esc")
    # A second file of the same name keeps the first.
    drop(driver, "mytheme.conf", KITTY_THEME.replace("#00", "#11").encode())
    wait_for(driver, "return document.getElementById('note').textContent"
             ".includes('mythem_2')", 10)
    drop(driver, "keep.pl", pl_file("one", range(48)))
    drop(driver, "keep.pl", pl_file("two", range(48)))
    time.sleep(0.5)
    files = driver.execute_script("""
      const f = klvtPage.module().FS, out = {};
      for (const n of f.readdir('/klvt'))
        if (n.endsWith('.pl'))
          out[n] = String.fromCharCode(...f.readFile('/klvt/' + n));
      return out;""")
    check(files.get("mytheme.pl", "").encode("latin-1") == wanted and
          "mythem_2.pl" in files and  # eight letters at most
          files.get("keep.pl", "").startswith("one@") and
          files.get("keep_2.pl", "").startswith("two@"),
          "a dropped file never replaces a palette of its name: %s" %
          sorted(files))
    for n in range(3, 11):
        drop(driver, "keep.pl", pl_file("k%d" % n, range(48)))
        time.sleep(0.1)
    time.sleep(0.3)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    names = driver.execute_script("return klvtPage.module().FS.readdir"
                                  "('/klvt').filter(n => n.startsWith('keep'))")
    check(len(names) == 9 and "nothing taken" in note,
          "a tenth keep.pl is refused, the nine kept: " + note[:60])
    drop(driver, "junk.conf", b"\x00\xff" * 1000)
    time.sleep(0.3)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check("junk.conf:" in note and "not a palette" in note,
          "a dropped file of no format is refused with the converter's "
          "words: " + note[:80])
    # A file the browser cannot read (a dropped folder) is said so, and the
    # next file of the drop is still taken.
    driver.execute_script("""
      const e = new Event('drop', {bubbles: true});
      e.dataTransfer = {files: [
        {name: 'folder', size: 0, arrayBuffer: () => Promise.reject(
            new DOMException('it is a folder', 'NotReadableError'))},
        new File([new Uint8Array([64])], 'after.pl')]};
      document.dispatchEvent(e);""")
    time.sleep(0.3)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check("folder: the browser could not read it" in note and
          "after.pl is in the folder" in note,
          "a file that cannot be read is said so, the next one taken: " +
          note[:90])
    drop(driver, "huge.pl", b"@" * (2 << 20))
    time.sleep(0.5)
    note = driver.execute_script(
        "return document.getElementById('note').textContent")
    check("huge.pl" in note and "nothing taken" in note,
          "a dropped file of 2 MB is refused, the page goes on")
    check(driver.execute_script("return klvtPage.asleep()"),
          "the page still runs the editor after the bad drops")


SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                       "convert", "samples")


# Every sample theme of klvt-convert's tests, dropped on the page: the .pl
# it keeps is the one klvt-convert --name writes for it, or both refuse it.
def test_sample_drops(driver, url):
    load(driver, url)
    for sample in sorted(os.listdir(SAMPLES)):
        if sample.endswith(".pl"):
            continue
        data = open(os.path.join(SAMPLES, sample), "rb").read()
        stem = "".join(c if c.isalnum() or c in "_-" else "_"
                       for c in sample.split(".")[0][:8]) or "theme"
        clear_page_folder(driver)
        drop(driver, sample, data)
        time.sleep(0.3)  # the drop reads the file in a promise
        got = driver.execute_script("""
          const f = klvtPage.module().FS, p = '/klvt/' + arguments[0] + '.pl';
          return f.readdir('/klvt').includes(arguments[0] + '.pl') ?
                 btoa(String.fromCharCode(...f.readFile(p))) : null;""", stem)
        folder = fresh_folder("sample")
        done = subprocess.run([KLVT_CONVERT, os.path.join(SAMPLES, sample),
                               "--name", stem], cwd=folder,
                              capture_output=True)
        if done.returncode != 0:
            check(got is None, "%s: refused as klvt-convert refuses it" %
                  sample)
            continue
        wanted = open(os.path.join(folder, stem + ".pl"), "rb").read()
        check(got is not None and base64.b64decode(got) == wanted,
              "%s dropped is klvt-convert --name %s's file" % (sample, stem))


def test_export(driver, url):
    load(driver, url)
    type_keys(driver, "Down Down Tab Right Right Right")
    folder = fresh_folder("export")
    klvt_run('Down Down Tab Right Right Right Alt Down Enter "klvt" Enter',
             folder)
    pl = os.path.join(folder, "klvt.pl")
    formats = driver.execute_script("""
      return Array.from(document.getElementById('format').options,
                        o => o.value);""")
    check(len(formats) >= 10, "the page offers %d formats" % len(formats))
    for f in formats:
        got = driver.execute_script("""
          const s = document.getElementById('format');
          s.value = arguments[0];
          s.onchange();
          const e = klvtPage.export;
          return e.bytes ? btoa(String.fromCharCode(...e.bytes)) : e.error;
          """, f)
        wanted = subprocess.run([KLVT_CONVERT, pl, "--to", f],
                                capture_output=True).stdout
        check(base64.b64decode(got) == wanted,
              "the export as %s is klvt-convert's output" % f)
    # Served from elsewhere than 127.0.0.1 over http, a page has no
    # navigator.clipboard: Copy still copies, or says what to do.
    driver.execute_script("Object.defineProperty(navigator, 'clipboard', "
                          "{value: undefined});")
    driver.find_element("id", "copy").click()
    wait_for(driver, "return document.getElementById('copied').textContent",
             2)
    said = driver.execute_script(
        "return document.getElementById('copied').textContent")
    check(said in ("copied", "select the text and copy it"),
          "Copy without the browser's clipboard says what it did: " + said)
    # The name goes into the .pl in code page 437, as Save writes it; one
    # that a .pl cannot hold is refused, never exported with shifted colours.
    grave = os.path.join(folder, "grave.pl")
    open(grave, "wb").write(b"th\x8ame" + open(pl, "rb").read()[4:])
    wanted = subprocess.run([KLVT_CONVERT, grave, "--to", "kitty"],
                            capture_output=True).stdout
    for name, ok in [("th\u00e8me", wanted), ("a@b", None),
                     ("\u65e5\u672c", None)]:
        got = driver.execute_script("""
          const s = document.getElementById('format');
          s.value = 'kitty';
          const n = document.getElementById('name');
          n.value = arguments[0];
          n.oninput();
          const e = klvtPage.export;
          return e.bytes ? btoa(String.fromCharCode(...e.bytes)) : e.error;
          """, name)
        if ok:
            check(base64.b64decode(got) == ok, "the export named %s is "
                  "klvt-convert's of a .pl named in code page 437" % name)
        else:
            check("cannot be one" in got, "no export named %s: %s" %
                  (name, got[:60]))


def test_command_line(driver, url):
    load(driver, url)
    type_keys(driver, "Down Down Tab Right Right Right")
    field = driver.find_element("id", "command")
    for line, wanted_args in [("status", ["status"]), ("?", ["?"]),
                              ("garbage", ["garbage"]),
                              ("3 10 20 30", None)]:
        field.clear()
        field.send_keys(line + "\n")
        time.sleep(0.5)
        out = driver.find_element("id", "command-output").text
        if wanted_args:
            folder = fresh_folder("cli")
            state = os.path.join(folder, "state")
            subprocess.run([KLVT_RUN, "--state", state, "--dir", folder,
                            "--keys", "Down Down Tab Right Right Right"],
                           capture_output=True)
            ref = subprocess.run([KLVT_RUN, "--state", state, "--screen", "--",
                                  *wanted_args], capture_output=True,
                                 text=True).stdout
            ref_lines = [l.rstrip() for l in ref.splitlines()]
            got_lines = [l.rstrip() for l in out.splitlines()]
            while ref_lines and not ref_lines[-1]:
                ref_lines.pop()
            # klvt-run's --state keeps the desktop's screen under the text.
            check(got_lines == ref_lines[:len(got_lines)] and got_lines,
                  "KLVT %s shows what klvt-run shows" % line)
        else:
            check(out == "(KLVT %s printed nothing)" % line,
                  "KLVT %s, which prints nothing, says so: %s" % (line, out))
    dac = driver.execute_script("""
      const m = klvtPage.module(), at = m._KlvtDac();
      return Array.from(m.HEAPU8.subarray(at + 3 * 3, at + 3 * 3 + 3));""")
    check(dac == [10, 20, 30], "KLVT 3 10 20 30 sets the page's colour 3 "
          "(%s)" % dac)


def test_break_and_restart(driver, url):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    for what, key in [("Ctrl+C", "c"), ("Ctrl+Pause", Keys.PAUSE)]:
        load(driver, url)
        canvas = driver.find_element("id", "screen")
        ActionChains(driver).key_down(Keys.CONTROL, canvas).send_keys(key) \
            .key_up(Keys.CONTROL).perform()
        wait_for(driver, "return !document.getElementById('restart').hidden",
                 5)
        note = driver.execute_script(
            "return document.getElementById('note').textContent")
        check("exit code 255" in note, "%s is Ctrl-Break: %s" % (what, note))
        png = os.path.join(WORK, "break.png")
        klvt_run("Break", fresh_folder("break"), png)
        n = differing_dots(canvas_rgb(driver), png_rgb(png))
        check(n == 0, "%s leaves the screen klvt-run's Break leaves (%s "
              "dots differ)" % (what, n))
    driver.find_element("id", "restart").click()
    settle(driver)
    type_keys(driver, "Alt")
    png = os.path.join(WORK, "again.png")
    state = os.path.join(WORK, "again.state")
    if os.path.exists(state):
        os.remove(state)
    folder = fresh_folder("again")
    subprocess.run([KLVT_RUN, "--state", state, "--dir", folder, "--keys",
                    "Break"], capture_output=True)
    subprocess.run([KLVT_RUN, "--state", state, "--dir", folder, "--keys",
                    "Alt", "--png", png], capture_output=True)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "started again, KLVT is the desktop as at a second run "
          "(%s dots differ)" % n)


# DOS takes a name in any capitals: a Save of MINE after mine leaves one
# file, as klvt-run's folder holds it, in the page, in its store after a
# reload and in a second page; Load of mine then gives the new palette.
def test_case_names(driver, url):
    save = 'Alt Down Enter "mine" Enter Down Tab Right Right Tab ' \
           'Alt Down Enter "MINE" Enter'
    folder = fresh_folder("case")
    klvt_run(save, folder)
    wanted = folder_files(folder)
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    other = driver.current_window_handle
    driver.switch_to.new_window("tab")
    load(driver, url)
    second = driver.current_window_handle
    driver.switch_to.window(other)
    type_keys(driver, 'Alt Down Enter "mine" Enter')
    driver.switch_to.window(second)
    wait_for(driver, "return klvtPage.module().FS.readdir('/klvt')"
             ".includes('mine.pl')", 5)
    driver.switch_to.window(other)
    type_keys(driver, 'Down Tab Right Right Tab Alt Down Enter "MINE" Enter')
    check(page_folder(driver) == wanted, "Save of MINE after mine: one file, "
          "klvt-run's (%s)" % sorted(page_folder(driver)))
    driver.switch_to.window(second)
    wait_for(driver, "return !klvtPage.module().FS.readdir('/klvt')"
             ".includes('mine.pl')", 5)
    check(page_folder(driver) == wanted, "and so in a second page (%s)" %
          sorted(page_folder(driver)))
    driver.close()
    driver.switch_to.window(other)
    load(driver, url)
    check(page_folder(driver) == wanted, "and so after a reload (%s)" %
          sorted(page_folder(driver)))
    type_keys(driver, 'Alt Enter "mine" Enter')
    png = os.path.join(WORK, "case.png")
    klvt_run('Alt Enter "mine" Enter', folder, png)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "Load of mine gives the palette saved as MINE (%s dots "
          "differ)" % n)
    # Dropped: other bytes under other capitals are another palette, the
    # same bytes are the file that is there.
    mine = wanted["MINE.pl"]
    for name, data, names in [
            ("mine.PL", mine, ["MINE.pl"]),
            ("Mine.pl", pl_file("other", range(48)), ["MINE.pl",
                                                       "Mine_2.pl"])]:
        drop(driver, name, data)
        wait_for(driver, "return document.getElementById('note')"
                 ".textContent.includes('Load it')", 5)
        check(sorted(page_folder(driver)) == names, "a dropped %s beside "
              "MINE.pl: %s" % (name, sorted(page_folder(driver))))


# A Delete takes the file out of the folder, the store and so the next
# visit; the editor's palette stays.
def test_delete(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    type_keys(driver, 'Alt Down Enter "keep" Enter Alt Down Enter "drop" '
              'Enter')
    before = canvas_rgb(driver)
    driver.find_element("css selector",
                        "button[aria-label='Delete drop.pl']").click()
    driver.switch_to.alert.accept()
    check(sorted(page_folder(driver)) == ["keep.pl"], "Delete takes "
          "drop.pl out of the folder: %s" % sorted(page_folder(driver)))
    listed = driver.execute_script(
        "return document.getElementById('files').textContent")
    check("drop.pl" not in listed, "nor is it listed: " + listed)
    check(canvas_rgb(driver) == before, "the editor's screen stays")
    time.sleep(0.5)  # the store's transaction
    load(driver, url)
    check(sorted(page_folder(driver)) == ["keep.pl"], "after a reload it "
          "is still gone: %s" % sorted(page_folder(driver)))


# Two pages of KLVT open in one browser share the folder: a Save in one
# never drops the other's file from the store, and each lists the other's.
def test_two_pages(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    first = driver.current_window_handle
    driver.switch_to.new_window("tab")
    load(driver, url)
    second = driver.current_window_handle
    driver.switch_to.window(first)
    type_keys(driver, 'Alt Down Enter "tabone" Enter')
    driver.switch_to.window(second)
    type_keys(driver, 'Alt Down Enter "tabtwo" Enter')
    listed = wait_for(driver, "return document.getElementById('files')"
                      ".textContent.includes('tabone.pl')", 5)
    driver.close()
    driver.switch_to.window(first)
    load(driver, url)
    files = driver.execute_script(
        "return klvtPage.module().FS.readdir('/klvt')")
    check(listed and "tabone.pl" in files and "tabtwo.pl" in files,
          "two pages' Saves are both kept (the second lists the first's: "
          "%s): %s" % (listed, files))


# Where the browser gives no IndexedDB, the page says so and keeps the
# files for the visit.
def test_no_indexeddb(driver, url):
    script = driver.execute_cdp_cmd(
        "Page.addScriptToEvaluateOnNewDocument",
        {"source": "Object.defineProperty(window, 'indexedDB', "
                   "{get() { throw new Error('no IndexedDB'); }});"})
    try:
        load(driver, url)
        note = driver.execute_script(
            "return document.getElementById('note').textContent")
        check("keeps no files" in note, "without IndexedDB the page says "
              "so: " + note)
        files = driver.execute_script(
            "return document.getElementById('kept').textContent")
        check("for this visit only" in files, "and so does its Files "
              "section, where no other news replaces it: " + files)
        type_keys(driver, 'Alt Down Enter "nodb" Enter Alt Enter "nodb" '
                  'Enter')
        files = driver.execute_script(
            "return klvtPage.module().FS.readdir('/klvt')")
        check("nodb.pl" in files and "nodb.pl" in driver.execute_script(
            "return klvtPage.downloads"),
            "without IndexedDB Save still writes and offers the file")
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": script["identifier"]})


# The screen as the browser shows it: each of the canvas's dots a square
# of the same whole number of device pixels, every one sharp; or, where
# no such square of at least 0.6 CSS pixels fits (a narrow window, a
# phone's dense screen), smoothed on purpose over the room it has.
SCALES = [  # width, height, device pixels a CSS pixel, a phone, sharp
    (1500, 1000, 1, False, True),
    (1500, 1000, 2, False, True),
    (2400, 1400, 1, False, True),
    (1280, 720, 1.25, False, True),
    (844, 390, 3, True, True),
    (600, 800, 1, False, False),
    (390, 844, 3, True, False),
]


def shown_dots(driver):
    at = driver.execute_script(
        "const r = document.getElementById('screen')"
        ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]")
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": at[0], "y": at[1], "width": at[2],
                                  "height": at[3], "scale": 1}})
    path = os.path.join(WORK, "shown.png")
    open(path, "wb").write(base64.b64decode(shot["data"]))
    size = subprocess.run(["identify", "-format", "%w %h", path],
                          capture_output=True, text=True).stdout.split()
    return [int(v) for v in size], png_rgb(path)


def scaled(rgb, k):
    rows = []
    for y in range(HEIGHT):
        row = b"".join(rgb[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] * k
                       for x in range(WIDTH))
        rows.extend([row] * k)
    return b"".join(rows)


def test_screen_scaling(driver, url):
    for width, height, ratio, phone, sharp in SCALES:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio,
            "mobile": phone})
        load(driver, url)
        what = "at %dx%d, %g device pixels a CSS pixel" % (width, height,
                                                           ratio)
        smoothed = driver.execute_script(
            "return document.getElementById('screen').classList"
            ".contains('shrunk')")
        fits = driver.execute_script(
            "const r = document.getElementById('screen')"
            ".getBoundingClientRect(); return r.right <= innerWidth + 0.01")
        check(fits, what + ": the screen fits the width")
        check(smoothed != sharp, "%s: the screen is %s" %
              (what, "sharp" if sharp else "smoothed"))
        if not sharp:
            continue
        (w, h), shown = shown_dots(driver)
        k = w // WIDTH
        check(k >= 1 and (w, h) == (k * WIDTH, k * HEIGHT) and
              shown == scaled(canvas_rgb(driver), k),
              "%s: every dot is %d x %d device pixels (%dx%d shown)" %
              (what, k, k, w, h))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# ---- colours beside the screen

# The VGA's default text colours, 6-bit red, green and blue of 0 to 15.
VGA_DEFAULT = bytes.fromhex("000000 00002a 002a00 002a2a 2a0000 2a002a "
                            "2a1500 2a2a2a 151515 15153f 153f15 153f3f "
                            "3f1515 3f153f 3f3f15 3f3f3f")


def dac_colors(driver):
    return driver.execute_script("""
      const m = klvtPage.module(), at = m._KlvtDac();
      return Array.from({length: 16}, (_, c) => Array.from(m.HEAPU8.subarray(
          at + m._KlvtColorRegister(c) * 3, at + m._KlvtColorRegister(c) * 3
          + 3)));""")


def set_color(driver, color, how, value):
    driver.execute_script("""
      const row = document.getElementById('colours').children[arguments[0]];
      const input = row.querySelector(arguments[1] === 'picked' ?
                                      'input[type=color]' : '.hex');
      input.value = arguments[2];
      input.dispatchEvent(new Event('change'));""", color, how, value)
    wait_for(driver, "return /^Colour %d is/.test(document.getElementById("
             "'picked').textContent)" % color, 10)
    settle(driver)
    return driver.execute_script(
        "const said = document.getElementById('picked').textContent;"
        "document.getElementById('picked').textContent = ''; return said")


def shown_hex(driver, color):
    return driver.execute_script(
        "return document.getElementById('colours').children[arguments[0]]"
        ".querySelector('.hex').value", color)


# A colour typed or picked: the DAC keeps each level's top six bits, the
# field shows what the DAC shows, and the editor's bars and panels show
# it as after a Load of a file holding it (no file is left); the preview
# and the contrast table follow; with a menu open it goes to the DAC only.
def test_colors(driver, url):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    said = set_color(driver, 3, "typed", "#ff8000")
    check("loaded into the editor" in said, "a typed colour: " + said)
    check(dac_colors(driver)[3] == [63, 32, 0], "#ff8000 puts 63 32 0 into "
          "colour 3's DAC register: %s" % dac_colors(driver)[3])
    check(shown_hex(driver, 3) == "#ff8200", "and shows as the DAC shows "
          "it: " + shown_hex(driver, 3))
    said = set_color(driver, 12, "picked", "#123456")
    check(dac_colors(driver)[12] == [4, 13, 21] and
          shown_hex(driver, 12) == "#103455", "a picked #123456 is 4 13 21, "
          "shown as %s: %s" % (shown_hex(driver, 12), said))
    check(page_folder(driver) == {}, "no file is left in the folder: %s" %
          sorted(page_folder(driver)))
    # A file of the user's under the name the page Loads a pick from stays.
    drop(driver, "~PICK.pl", pl_file("mine", range(48)))
    wait_for(driver, "return document.getElementById('note')"
             ".textContent.includes('Load it')", 5)
    set_color(driver, 12, "typed", "#123456")
    check(page_folder(driver) == {"~PICK.pl": pl_file("mine", range(48))},
          "a file ~PICK.pl of the user's is kept as it was: %s" %
          sorted(page_folder(driver)))
    driver.execute_script("klvtPage.module().FS.unlink('/klvt/~PICK.pl')")
    type_keys(driver, "Down Down Down")
    folder = fresh_folder("colors")
    palette = bytearray(VGA_DEFAULT)
    palette[9:12] = bytes([63, 32, 0])
    palette[36:39] = bytes([4, 13, 21])
    open(os.path.join(folder, "x.pl"), "wb").write(b"<noname>@" + palette)
    png = os.path.join(WORK, "colors.png")
    klvt_run('Alt Enter "x" Enter Down Down Down', folder, png)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0, "the bars and panels show colour 3 as after a Load of it "
          "(%s dots differ)" % n)
    # The preview's colour of terminal colour 6 (the PC's 3), and 12's (9).
    shown = driver.execute_script(
        "return [6, 9].map(n => getComputedStyle(document.querySelector("
        "'#preview .a' + n)).color)")
    check(shown == ["rgb(255, 130, 0)", "rgb(16, 52, 85)"], "the preview "
          "follows: %s" % shown)
    table = subprocess.run([KLVT_CONVERT, os.path.join(folder, "x.pl"),
                            "--contrast"], capture_output=True,
                           text=True).stdout
    got = driver.execute_script(
        "return document.getElementById('contrast').textContent")
    check(got == table and table, "the contrast table is klvt-convert "
          "--contrast's")
    # The Save's name becomes the export's.
    type_keys(driver, 'Alt Down Enter "abc" Enter')
    name = driver.execute_script(
        "return document.getElementById('name').value")
    check(name == "abc", "the export takes the palette's new name: " + name)
    # A menu open: the DAC only, as the command line sets it.
    load(driver, url)
    type_keys(driver, "Alt")
    said = set_color(driver, 3, "typed", "#ff8000")
    state = os.path.join(fresh_folder("colors-busy"), "state")
    subprocess.run([KLVT_RUN, "--state", state, "3", "63", "32", "0"],
                   capture_output=True)
    png = os.path.join(WORK, "colors-busy.png")
    subprocess.run([KLVT_RUN, "--state", state, "--keys", "Alt", "--png",
                    png], capture_output=True)
    n = differing_dots(canvas_rgb(driver), png_rgb(png))
    check(n == 0 and "DAC" in said, "with a menu open the colour goes to "
          "the DAC only (%s dots differ): %s" % (n, said))


# ---- the link


def vga_hex(levels):
    return "-".join("".join("%02x" % ((v << 2) | (v >> 4)) for v in
                            levels[i:i + 3]) for i in range(0, 48, 3))


# A link made after changes opens in a fresh profile (another browser's
# folder, store and all) with the same palette, Loaded as a dropped theme
# is; links written by hand in the documented form open too, with fields
# the page does not know passed over.
def test_link(driver, url, downloads):
    load(driver, url)
    clear_page_folder(driver)
    load(driver, url)
    type_keys(driver, 'Down Down Tab Right Right Right Tab Alt Down Enter '
              '"linked" Enter')
    set_color(driver, 5, "typed", "#c0ffee")
    link = driver.execute_script("return location.href")
    offered = driver.execute_script(
        "return document.getElementById('link').value")
    check("#v=1&name=linked&colors=" in link and offered == link,
          "the address holds the palette after every change: " + link)
    made = [v for c in dac_colors(driver) for v in c]
    fresh = start_chromium(fresh_folder("link-downloads"))
    try:
        cases = [("the link made", link, b"linked", made, "linked"),
                 ("a link of the first form", url + "#v=1&name=old&colors=" +
                  vga_hex(VGA_DEFAULT), b"old", list(VGA_DEFAULT), "old"),
                 ("a link with no version and a field to come",
                  url + "#colors=" + vga_hex(made) + "&background=ffffff",
                  b"", made, "link")]
        for what, address, name, levels, stem in cases:
            fresh.get("about:blank")  # a new page, not a new fragment
            load(fresh, address)
            wait_for(fresh, "return document.getElementById('note')"
                     ".textContent.includes('is loaded')", 10)
            settle(fresh)
            got = [v for c in dac_colors(fresh) for v in c]
            check(got == levels, "%s opens with its palette: %s" %
                  (what, note_of(fresh)))
            folder = fresh_folder("link")
            open(os.path.join(folder, stem + ".pl"), "wb").write(
                name + b"@" + bytes(levels))
            png = os.path.join(WORK, "link.png")
            klvt_run('Alt Enter "%s" Enter' % stem, folder, png)
            n = differing_dots(canvas_rgb(fresh), png_rgb(png))
            check(n == 0, "%s is Loaded as its file would be (%s dots "
                  "differ)" % (what, n))
            check(page_folder(fresh).get(stem + ".pl") ==
                  name + b"@" + bytes(levels), "and kept in the folder as "
                  "%s.pl" % stem)
        # A link pasted into the address of the open page.
        pasted = list(VGA_DEFAULT[::-1])
        fresh.execute_script("document.getElementById('note').textContent "
                             "= ''; location.hash = arguments[0]",
                             "v=1&name=pasted&colors=" + vga_hex(pasted))
        wait_for(fresh, "return document.getElementById('note')"
                 ".textContent.includes('is loaded')", 10)
        settle(fresh)
        got = [v for c in dac_colors(fresh) for v in c]
        check(got == pasted, "a link pasted into the open page's address "
              "is taken: " + note_of(fresh))
        load(fresh, url + "#v=2&colors=000000")
        check("later version" in note_of(fresh), "a link of a later form "
              "is said to be one: " + note_of(fresh))
    finally:
        fresh.quit()


def note_of(driver):
    return driver.execute_script(
        "return document.getElementById('note').textContent")


# ---- touch


def tap(driver, x, y):
    for kind, points in [("touchStart", [{"x": x, "y": y}]),
                         ("touchEnd", [])]:
        driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": kind, "touchPoints": points})


def tap_cell(driver, column, row):
    at = driver.execute_script(
        "const r = document.getElementById('screen')"
        ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]")
    tap(driver, at[0] + (column - 0.5) * at[2] / 80,
        at[1] + (row - 0.5) * at[3] / 25)
    settle(driver)


def tap_key(driver, name):
    at = driver.execute_script(
        "const r = document.querySelector('#keypad [aria-label^=\"' + "
        "arguments[0] + '\"]').getBoundingClientRect();"
        "return [r.x + r.width / 2, r.y + r.height / 2]", name)
    tap(driver, *at)
    settle(driver)


def phone(driver, width, height):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 3,
        "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def unphone(driver):
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": False})
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# At a phone's size with touch only: a tap on a menu's title and on an
# item, a name typed with the device's keyboard, the pad's Enter, a tap
# on a colour of the list, the pad's Tab and arrows and its Alt make the
# picture and the file klvt-run makes of the same keys.
def test_touch(driver, url):
    script = 'Alt Down Enter "tap" Enter Down Down Down Tab Right Right ' \
             'Alt Down Esc'
    folder = fresh_folder("touch")
    png = os.path.join(WORK, "touch.png")
    klvt_run(script, folder, png)
    try:
        phone(driver, 390, 844)
        load(driver, url)
        clear_page_folder(driver)
        load(driver, url)
        shown = driver.execute_script(
            "return !document.getElementById('keypad').hidden && "
            "document.getElementById('note').textContent")
        check(shown and "Tap the PC's keys" in shown, "on a touch screen the "
              "page shows the keys and says what to do: %s" % shown)
        tap_cell(driver, 7, 2)       # the Palette menu's title
        tap_cell(driver, 6, 5)       # its second item, Save
        tap_key(driver, "your keyboard")
        driver.execute_cdp_cmd("Input.insertText", {"text": "tap"})
        settle(driver)
        tap_key(driver, "Enter")
        tap_cell(driver, 10, 8)      # colour 3 of the list
        for key in ["Tab", "Right", "Right", "Alt", "Down", "Esc"]:
            tap_key(driver, key)
        n = differing_dots(canvas_rgb(driver), png_rgb(png))
        check(n == 0, "touch drives the editor through a menu, a Save and a "
              "bar as klvt-run's keys do (%s dots differ)" % n)
        check(page_folder(driver) == folder_files(folder), "and the Save "
              "is klvt-run's file: %s" % sorted(page_folder(driver)))
        for width, height in [(390, 844), (844, 390)]:
            phone(driver, width, height)
            load(driver, url)
            inside = driver.execute_script("""
              return ['screen', 'keypad'].every(id => {
                const r = document.getElementById(id).getBoundingClientRect();
                return r.width > 0 && r.left >= 0 && r.right <= innerWidth &&
                       r.top >= 0 && r.bottom <= innerHeight; })""")
            check(inside, "at %dx%d the screen and the keys fit on the "
                  "phone's screen" % (width, height))
            wide = driver.execute_script(
                "return [document.documentElement.scrollWidth, innerWidth]")
            check(wide[0] <= wide[1], "and nothing of the page is wider "
                  "than it: %s" % wide)
            driver.save_screenshot(os.path.join(
                WORK, "phone-%dx%d.png" % (width, height)))
    finally:
        unphone(driver)


# ---- idle


# The CPU ticks of the processes of this test's Chromium that run and
# draw pages: the renderers and the compositor's (the browser process
# keeps house on its own schedule, whatever the page does).
def chromium_ticks():
    ticks = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            command = open("/proc/%s/cmdline" % pid).read()
            if "--type=renderer" not in command and \
               "--type=gpu-process" not in command:
                continue
            if str(os.getpid()) not in ancestry(pid):
                continue
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1]
            fields = fields.split()
            ticks[pid] = int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return ticks


def ancestry(pid):
    chain = []
    while pid not in ("0", "1"):
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1]
        except OSError:
            break
        pid = fields.split()[1]
        chain.append(pid)
    return chain


# A share of one CPU over a few seconds; a process that ends meanwhile
# (the last page's renderer) counts for nothing.
def idle_cpu(seconds=5):
    time.sleep(2)
    before = chromium_ticks()
    time.sleep(seconds)
    after = chromium_ticks()
    used = sum(t - before.get(pid, 0) for pid, t in after.items())
    return used / os.sysconf("SC_CLK_TCK") / seconds


# What the page's renderer and the compositor spend while nobody types;
# an empty page's figure beside it, for scale.
def test_idle(driver, url):
    driver.get("about:blank")
    print("     an empty page: %.1f%% of a CPU" % (idle_cpu() * 100))
    for what, script, limit in [("the desktop", "", 0.02),
                                ("the blinking test screen",
                                 "Alt Right Right Enter", 0.10)]:
        load(driver, url)
        type_keys(driver, script)
        used = idle_cpu()
        print("     %s, idle: %.1f%% of a CPU" % (what, used * 100))
        check(used <= limit, "%s idle costs at most %d%% of a CPU" %
              (what, limit * 100))


def main():
    downloads = fresh_folder("downloads")
    server = serve(PAGE)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        driver = start_chromium(downloads)
    except Exception as e:  # no display, no sandbox, no binary, ...
        print("Chromium cannot start here, skipped: %s" % str(e).strip()
              .splitlines()[0])
        return 77
    try:
        load(driver, url)
        first = driver.execute_script("return klvtPage.firstFrame")
        print("     first frame %.0f ms after the page began" % first)
        test_screens(driver, url)
        test_blink(driver, url)
        test_fast_keys(driver, url)
        test_alt_lost(driver, url)
        test_alt_held_at_prompt(driver, url)
        test_leave_screen(driver, url)
        test_keys_after_end(driver, url)
        test_screen_scaling(driver, url)
        test_touch(driver, url)
        test_colors(driver, url)
        test_link(driver, url, downloads)
        test_save_download(driver, url, downloads)
        test_walks(driver, url, downloads)
        test_loads(driver, url)
        test_dropped_names(driver, url)
        test_choose_again(driver, url)
        test_theme_drop(driver, url)
        test_sample_drops(driver, url)
        test_export(driver, url)
        test_command_line(driver, url)
        test_break_and_restart(driver, url)
        test_two_pages(driver, url)
        test_case_names(driver, url)
        test_delete(driver, url)
        test_no_indexeddb(driver, url)
        test_idle(driver, url)
        errors = [entry["message"] for entry in driver.get_log("browser")
                  if entry["level"] == "SEVERE" and "favicon" not in
                  entry["message"]]
        check(not errors, "no errors in the console: %s" % errors[:3])
    except Hung as e:
        check(False, str(e))
        kill_tree(driver.service.process.pid)
        driver = None
    finally:
        if driver:
            driver.quit()
        server.shutdown()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
