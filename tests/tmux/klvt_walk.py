#!/usr/bin/env python3
# Random walks of klvt in a tmux pane against the modelled PC: the same
# seeded keys typed into klvt in a pane of 80 x 25 (or 80 x 24) and given
# to klvt-run as a key script. After every key the pane must show what
# klvt-run shows for the keys so far, cell for cell (the character the
# terminal draws, the foreground, the background, blink), with the cursor
# where the VGA shows one, in its shape; the pane's sixteen colours must be
# the modelled DAC's; now and then, and at the end, the files Save wrote
# must be klvt-run's, byte for byte; both must end with the same exit
# code, and the pane must be left as klvt found it. On the way the pane
# changes its size now and then (24 and 25 rows, too small for a moment)
# and klvt is stopped and goes on (Ctrl-Z): neither is a key for the
# program, and the desktop must come back as it was.
#
# Waiting for the pane to show what the model shows is also how each key
# is waited for: a key whose effect never shows is a difference, reported
# with the walk's seed and its keys. So no key is typed ahead (the
# model's keys come 1.5 s apart), and an Esc is followed by a pause.
#
# tmux 3.3a answers colour queries only for colours 0 to 7 once the pane
# has set them, so `klvt status` after the desktop checks just those, and
# the pane's sixteen colours are taken from what klvt sent it (OSC 4,
# logged with pipe-pane); so is the cursor's shape (DECSCUSR), which tmux
# 3.3a does not tell. The PC's bells are not compared: klvt-run does not
# count them out.
#
#   klvt_walk.py KLVT KLVT-RUN [WALKS [KEYS [SEED]]]
#
# KLVT_WALKS, KLVT_WALK_KEYS and KLVT_WALK_SEED give the same three; walk n
# uses the seed SEED + n, so a walk that found something runs alone again
# with WALKS 1 and that seed.
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROWS, COLUMNS = 25, 80
# Longer than klvt's Esc time-out (40 ms): an Esc is a key of its own only
# once nothing has followed it that long.
ESC_PAUSE = 0.15
# How long a key may take to show in the pane before it counts as lost.
KEY_TIME = 6.0

# The US keyboard's character keys, as the PC's keyboard gives their scan
# codes with the characters: rows from the scan code of their first key,
# what each types unshifted and shifted.
# Written by klvt-keytables from lib/codes/pc_keys.cpp.
US_KEY_ROWS = [
    (0x02, "1234567890-=", "!@#$%^&*()_+"),
    (0x10, "qwertyuiop[]", "QWERTYUIOP{}"),
    (0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"),
    (0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"),
]
US_SPACE_SCAN = 0x39
# End of what klvt-keytables writes.


def scan_code(ch):
    if ch == " ":
        return US_SPACE_SCAN
    for first, plain, shifted in US_KEY_ROWS:
        for i, (a, b) in enumerate(zip(plain, shifted)):
            if ch in (a, b):
                return first + i
    return 0


class Key:
    """One key: its name in klvt-run's script and what tmux sends for it."""

    def __init__(self, script, tmux, esc=False):
        self.script, self.tmux, self.esc = script, tmux, esc

    def __repr__(self):
        return '"%s"' % self.tmux[-1] if self.tmux[0] == "-l" else self.tmux[0]


def named(script, tmux=None):
    return Key(script, [tmux or script], esc=script == "Esc")


def typed(ch):
    """A character key: ASCII with its scan code, ü as code page 437's 81h
    (no scan code: the US keyboard has no such key)."""
    if ch == "ü":
        return Key("Key:0081", ["-l", "ü"])
    return Key("Key:%02X%02X" % (scan_code(ch), ord(ch)), ["-l", "--", ch])


def ctrl(letter):
    """Ctrl with a letter: the letter's scan code and the control
    character."""
    return Key("Key:%02X%02X" % (scan_code(letter), ord(letter) - 96),
               ["C-" + letter])


ESC = named("Esc", "Escape")
ENTER = named("Enter")
BREAK = Key("Break", ["C-c"])
KEYS = {k: named(k, t) for k, t in [
    ("Up", None), ("Down", None), ("Left", None), ("Right", None),
    ("Tab", None), ("Space", None), ("Backspace", "BSpace"), ("Home", None),
    ("End", None), ("PgUp", "PPage"), ("PgDn", "NPage"), ("Ins", "IC"),
    ("Del", "DC"), ("F1", None), ("F5", None), ("F9", None)]}


def alt(rng):
    """Alt as tmux can send it: F10, or Alt with an arrow key."""
    return Key("Alt", [rng.choice(["F10", "F10", "F10", "M-Up", "M-Down",
                                   "M-Left", "M-Right"])])


# Names typed at Load and Save: the files there (a short one, one without
# "@", one with a long name, one named in code page 437, a folder), names
# not there, too long, empty, with "*", with a control character.
NAMES = ["hand", "junk", "long", "ü", "dir", "a", "pal12345", "pal123456",
         "missing", "", "x*y", "AB", "ü2", "\x01c"]
# Values typed at Enter Values: taken and refused.
VALUES = ["0", "63", "$F", "+7", " 9", "05", "-0", "$3f", "12", "40", "64",
          "x", "", "6 ", "-1", "99", "$"]


def fixtures(folder):
    colours = bytes([10, 13, 26, 0x50, 63, 0, 1, 2, 3] + list(range(20, 59)))
    files = {"hand.pl": b"hand@\x0a\x14\x1e",
             "junk.pl": b"no palette in here",
             "long.pl": b"longername12@" + colours,
             "ü.pl": b"\x81@" + bytes(reversed(colours))}
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    # A folder by a palette's name, which neither Load nor Save can open.
    os.mkdir(os.path.join(folder, "dir.pl"))


def ansi(colour):
    """A PC colour number in ANSI order: bits 0 and 2 swap."""
    return (colour & 0b1010) | (colour & 1) << 2 | (colour & 4) >> 2


# klvt-run's state file: its magic, the text screen (80 x 25 cells of two
# bytes), the DAC (256 x 3), the font (256 x 16), then the cursor's row,
# column, start and end lines as the BIOS was told them, cursor emulation,
# the video mode, and the start and end lines in the CRT controller.
STATE_MAGIC = b"KLVTPC3\n"
CURSOR_BYTES = len(STATE_MAGIC) + ROWS * COLUMNS * 2 + 256 * 3 + 256 * 16


class Model:
    """What klvt-run shows after a key script."""

    def __init__(self, run, folder, start, keys):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        fixtures(folder)
        state = folder + ".state"
        shutil.copyfile(start, state)
        script = " ".join(k.script for k in keys)
        done = subprocess.run([run, "--dir", folder, "--state", state,
                               "--keys", script, "--screen", "--cells",
                               "--dac"], capture_output=True)
        self.code = done.returncode
        if self.code not in (0, 124, 255):
            raise RuntimeError("klvt-run ended with %d: %s" %
                               (self.code,
                                done.stderr.decode(errors="replace")))
        lines = done.stdout.decode().split("\n")
        self.shapes = lines[:ROWS]
        self.attributes = [bytes.fromhex(line.strip())
                           for line in lines[ROWS + 1:3 * ROWS:2]]
        self.codes = lines[ROWS:3 * ROWS:2]
        self.dac = {}
        for line in lines[3 * ROWS:3 * ROWS + 16]:
            c, r, g, b = map(int, line.split())
            self.dac[c] = (r, g, b)
        with open(state, "rb") as f:
            saved = f.read()
        if not saved.startswith(STATE_MAGIC):
            raise RuntimeError("%s is no state file of klvt-run" % state)
        cursor = saved[CURSOR_BYTES:CURSOR_BYTES + 8]
        self.cursor_row, self.cursor_column = cursor[0], cursor[1]
        self.bios_first, self.crtc_first, self.crtc_last = (
            cursor[2], cursor[6], cursor[7])
        self.files = files_in(folder)

    def cell(self, row, column):
        """(character, foreground, background, blink) as the terminal must
        draw it: the VGA after a mode set shows bit 7 as blink over the dark
        background, and the terminal numbers colours in ANSI order."""
        a = self.attributes[row][column]
        blink = bool(a & 0x80)
        background = (a >> 4) & (7 if blink else 15)
        return (self.shapes[row][column], ansi(a & 15), ansi(background),
                blink)

    def cursor(self, rows):
        """Where the VGA shows its cursor and the terminal's shape for it
        (1 a blinking block, 3 a blinking underline), or None: none shows
        when bit 5 of the cursor start turns it off, when its first line is
        below its last or the cell, or on a cell whose two colours look
        the same (the background of bits 4 to 6 where bit 7 blinks), since
        the VGA draws it in the foreground colour."""
        first = 32 if self.crtc_first & 0x20 else self.crtc_first & 0x1F
        last = self.crtc_last & 0x1F
        if self.bios_first & 0x20 or first > last or first >= 16:
            return None
        row, column = self.cursor_row, self.cursor_column
        if row >= rows:
            return None
        a = self.attributes[row][column]
        background = (a >> 4) & (7 if a & 0x80 else 15)
        if self.dac[a & 15] == self.dac[background]:
            return None
        last = min(last, 15)
        return (column, row, 1 if (last - first + 1) * 2 >= 16 else 3)

    def mode(self):
        """What the program waits for, as its screen tells."""
        bar, tag = self.shapes[1], self.shapes[20]
        at = self.cursor(ROWS)
        if "Do you really want to exit" in bar:
            return "question"
        if "Please enter name" in bar:
            return "name"
        if at and at[1] in (6, 10, 14) and at[0] >= 65:
            return "value"
        if "Test-Screen" in bar or "Help-Screen" in bar:
            return "any"
        if any(t in tag for t in ("[COPY]", "[SWAP]", "[TEXT]")):
            return "pick"
        return "desktop"


def files_in(folder):
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            found[name] = files_in(path)
            continue
        with open(path, "rb") as f:
            found[name] = f.read()
    return found


SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def pane_cells(text):
    """The pane's rows as capture-pane -e gives them, each a list of
    (character, foreground, background, blink, other attributes). Its
    colours run on from one row to the next."""
    rows = []
    fg = bg = None
    blink, other = False, set()
    for line in text.split("\n"):
        cells, i = [], 0
        while i < len(line):
            m = SGR.match(line, i)
            if m:
                p = [int(x or 0) for x in re.split("[;:]", m.group(1))]
                j = 0
                while j < len(p):
                    n = p[j]
                    if n == 0:
                        fg = bg = None
                        blink, other = False, set()
                    elif n == 5:
                        blink = True
                    elif n == 25:
                        blink = False
                    elif 21 <= n <= 29:
                        # off again: 22 ends bold and faint
                        other -= {n - 20, 1} if n == 22 else {n - 20}
                    elif 30 <= n <= 37:
                        fg = n - 30
                    elif 90 <= n <= 97:
                        fg = n - 90 + 8
                    elif 40 <= n <= 47:
                        bg = n - 40
                    elif 100 <= n <= 107:
                        bg = n - 100 + 8
                    elif n == 39:
                        fg = None
                    elif n == 49:
                        bg = None
                    elif n in (38, 48):
                        # a colour of 256 or RGB: never one klvt sends
                        k = 3 if p[j + 1:j + 2] == [5] else 5
                        v = ("x%s" % p[j + 1:j + k])
                        fg, bg = (v, bg) if n == 38 else (fg, v)
                        j += k - 1
                    else:
                        other.add(n)
                    j += 1
                i = m.end()
                continue
            cells.append((line[i], fg, bg, blink, frozenset(other)))
            i += 1
        rows.append(cells)
    return rows


class Pane:
    """klvt in a pane of a tmux server of the walk's own."""

    def __init__(self, socket, name, rows, folder, klvt, before, log):
        self.socket, self.name, self.rows, self.log = socket, name, rows, log
        started = log + ".piped"
        q = lambda s: "'" + s.replace("'", "'\\''") + "'"
        first = "".join("%s %s; " % (q(klvt), a) for a in before)
        command = ("until [ -e %s ]; do sleep 0.01; done; %s%s; "
                   "echo \"exit $?\"; %s status; sleep 600"
                   % (q(started), first, q(klvt), q(klvt)))
        self.tmux("new-session", "-d", "-s", name, "-x", str(COLUMNS), "-y",
                  str(rows), "-c", folder, command)
        self.tmux("pipe-pane", "-t", name, "-o", "cat >>%s" % q(log))
        open(started, "w").close()

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"]
                              + list(args), capture_output=True, timeout=10,
                              env=dict(os.environ, LC_ALL="C.UTF-8")
                              ).stdout.decode(errors="replace")

    def send(self, key):
        self.tmux("send-keys", "-t", self.name, *key.tmux)

    def look(self):
        """The cells, and the cursor (column, row, shown)."""
        out = self.tmux("capture-pane", "-p", "-e", "-N", "-t", self.name,
                        ";", "display", "-p", "-t", self.name,
                        "#{cursor_x} #{cursor_y} #{cursor_flag}")
        lines = out.rstrip("\n").split("\n")
        x, y, shown = lines[-1].split()
        cursor = (int(x), int(y), shown == "1")
        return pane_cells("\n".join(lines[:-1])), cursor

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", self.name, "-x", str(columns), "-y",
                  str(rows))

    def text(self):
        """The pane's text from the start of its history, wrapped lines
        joined."""
        return self.tmux("capture-pane", "-p", "-J", "-S", "-", "-t",
                         self.name)

    def entered(self):
        """How often klvt has entered the alternate screen."""
        with open(self.log, "rb") as f:
            return f.read().count(b"\x1b[?1049h")

    def sent(self):
        """The colours klvt set in the pane (by ANSI number, 8-bit levels)
        and the last cursor shape it asked for. What klvt wraps for tmux to
        pass on to the terminal outside (its ESCs doubled) is not the
        pane's."""
        with open(self.log, "rb") as f:
            out = f.read().decode(errors="replace")
        colours = {}
        for m in re.finditer(r"(?<!\x1b)\x1b\]4;(\d+);rgb:([0-9a-fA-F]+)/"
                             r"([0-9a-fA-F]+)/([0-9a-fA-F]+)", out):
            colours[int(m.group(1))] = tuple(int(v, 16)
                                             for v in m.groups()[1:])
        shapes = re.findall(r"\x1b\[(\d) q", out)
        return colours, int(shapes[-1]) if shapes else None


def level8(v):
    """A 6-bit DAC level as the 8-bit one it stands for: 63 is 255."""
    return (v << 2) | (v >> 4)


def differences(model, cells, cursor, colours, shape, rows):
    found = []
    for row in range(rows):
        have = cells[row] if row < len(cells) else []
        if len(have) != COLUMNS:
            found.append("row %d has %d cells: %r" % (
                row + 1, len(have), "".join(c[0] for c in have)))
            continue
        for col in range(COLUMNS):
            want = model.cell(row, col)
            got = have[col]
            if got[:4] != want or got[4]:
                found.append("row %d column %d: want %r, pane has %r (code %r)"
                             % (row + 1, col + 1, want, got,
                                model.codes[row][col + 4]))
    want = model.cursor(rows)
    if want is None and cursor[2]:
        found.append("cursor shown at %s, the VGA shows none" % (cursor[:2],))
    if want is not None:
        if not cursor[2] or cursor[:2] != want[:2]:
            found.append("cursor: want %s, pane has %s" % (want[:2], cursor))
        if shape != want[2]:
            found.append("cursor shape: want %d, klvt asked for %s"
                         % (want[2], shape))
    for c in range(16):
        want_rgb = tuple(level8(v & 63) for v in model.dac[c])
        if colours.get(ansi(c)) != want_rgb:
            found.append("colour %d: want %s, pane has %s"
                         % (c, want_rgb, colours.get(ansi(c))))
    return found


class Walk:
    def __init__(self, seed, keys, rows, klvt, run, socket, base):
        self.rng = random.Random(seed)
        self.seed, self.count, self.rows, self.first_rows = (seed, keys, rows,
                                                             rows)
        self.run = run
        self.folder = os.path.join(base, "pane%d" % seed)
        self.model_folder = os.path.join(base, "model%d" % seed)
        os.makedirs(self.folder)
        fixtures(self.folder)
        # The pane's colours as the desktop finds them: all sixteen set to
        # the VGA's, and in some walks one of 0 to 7 to another (tmux 3.3a
        # reports no colour 8 to 15, and the desktop takes those for the
        # VGA's).
        before = ["default"]
        if self.rng.random() < 0.5:
            before.append("%d %d %d %d" % (
                self.rng.randrange(8), self.rng.randrange(64),
                self.rng.randrange(64), self.rng.randrange(64)))
        self.start = os.path.join(base, "start%d" % seed)
        for arguments in before:
            subprocess.run([run, "--state", self.start] + arguments.split(),
                           capture_output=True, check=True)
        self.pane = Pane(socket, "w%d" % seed, rows, self.folder, klvt,
                         before, os.path.join(base, "log%d" % seed))
        self.keys = []
        self.pending = []  # (mode, key): keys planned for that mode
        self.modes = []  # what the program waited for at each key
        self.trail = []  # the keys and the pane's resizes, in turn

    def fail(self, what):
        raise WalkFailed("walk seed %d (80 x %d), after %d keys: %s\n"
                         "  keys: %s\n  script: %s"
                         % (self.seed, self.rows, len(self.keys), what,
                            " ".join(self.trail),
                            " ".join(k.script for k in self.keys)))

    def model(self):
        return Model(self.run, self.model_folder, self.start, self.keys)

    def agree(self, model):
        """Waits until the pane shows what the model shows."""
        deadline = time.monotonic() + KEY_TIME
        while True:
            cells, cursor = self.pane.look()
            colours, shape = self.pane.sent()
            found = differences(model, cells, cursor, colours, shape,
                                self.rows)
            if not found:
                return
            if time.monotonic() > deadline:
                self.fail("%d differences:\n    %s" % (
                    len(found), "\n    ".join(found[:12])))
            time.sleep(0.02)

    def stop_and_go_on(self, model):
        """Ctrl-Z: klvt gives the terminal back as at a stop; started by
        the pane's sh -c, which has no job control, it is not stopped and
        takes the desktop's screen again at once, drawn anew, where it was
        (no key for the program). Keys that come with the Ctrl-Z are
        dropped with it, so the next waits for the desktop's return."""
        entered = self.pane.entered()
        self.trail.append("C-z")
        self.pane.send(Key("", ["C-z"]))
        deadline = time.monotonic() + KEY_TIME
        while self.pane.entered() == entered:
            if time.monotonic() > deadline:
                self.fail("Ctrl-Z: the desktop was not taken again")
            time.sleep(0.02)
        self.agree(model)

    def resize(self, model):
        """The pane grows to 25 rows or shrinks to 24, and the desktop is
        drawn anew; or for a moment it is too small, and the desktop says
        so until it is back (no key is typed meanwhile: there it takes
        none)."""
        if self.rng.random() < 0.3:
            columns, rows = self.rng.choice([(79, self.rows),
                                             (COLUMNS, 20)])
            self.trail.append("[%d x %d]" % (columns, rows))
            self.pane.resize(columns, rows)
            deadline = time.monotonic() + KEY_TIME
            while "at least 80 x 21" not in self.pane.text():
                if time.monotonic() > deadline:
                    self.fail("no word that the pane is too small: %s"
                              % self.pane.text())
                time.sleep(0.02)
        else:
            self.rows = 49 - self.rows
        self.trail.append("[80 x %d]" % self.rows)
        self.pane.resize(COLUMNS, self.rows)
        self.agree(model)

    def files_agree(self, model):
        have = files_in(self.folder)
        if have != model.files:
            self.fail("files: want %s, the pane's folder has %s"
                      % (model.files, have))

    def press(self, key):
        self.keys.append(key)
        self.trail.append(repr(key))
        self.pane.send(key)
        if key.esc:
            time.sleep(ESC_PAUSE)
        return self.model()

    def plan(self, mode, keys):
        self.pending = [(mode, k) for k in keys]

    def next_key(self, mode):
        while self.pending and self.pending[0][0] != mode:
            self.pending.pop(0)
        if self.pending:
            return self.pending.pop(0)[1]
        rng = self.rng
        if mode == "question":
            # Anything but Y answers no.
            return rng.choice([typed("n")] * 5 + [typed("N"), ENTER, ESC,
                              KEYS["Space"], KEYS["Up"], alt(rng)])
        if mode == "name":
            name = rng.choice(NAMES)
            keys = [ctrl("a") if ch == "\x01" else typed(ch) for ch in name]
            if rng.random() < 0.25:
                # Keys a name takes as characters too: an arrow's scan
                # code, Alt's blanks, control characters the console rings
                # for (7), moves a row down for (10) or shows (1, 9).
                keys.insert(rng.randrange(len(keys) + 1),
                            rng.choice([KEYS["Backspace"], KEYS["Up"],
                                        KEYS["Home"], alt(rng), typed("q"),
                                        ctrl("g"), ctrl("j"), ctrl("a"),
                                        KEYS["Tab"]]))
            keys.append(ENTER if rng.random() < 0.85 else ESC)
            self.plan(mode, keys)
            return self.next_key(mode)
        if mode == "value":
            keys = [typed(ch) for ch in rng.choice(VALUES)]
            if rng.random() < 0.15:
                keys.insert(rng.randrange(len(keys) + 1),
                            rng.choice([KEYS["Backspace"], ctrl("g"),
                                        KEYS["Left"]]))
            keys.append(ENTER if rng.random() < 0.9 else ESC)
            self.plan(mode, keys)
            return self.next_key(mode)
        if mode == "any":
            return rng.choice([ENTER, ESC, KEYS["Space"], typed("a"),
                               KEYS["Down"], alt(rng)])
        if mode == "pick":
            moves = [rng.choice([KEYS["Up"], KEYS["Down"], KEYS["Down"]])
                     for _ in range(rng.randrange(4))]
            if rng.random() < 0.15:
                moves.append(rng.choice([KEYS["Tab"], alt(rng), ESC]))
            self.plan(mode, moves + [ENTER])
            return self.next_key(mode)
        r = rng.random()
        if r < 0.35:
            self.plan(mode, self.menu_keys())
            return self.next_key(mode)
        if r < 0.4:
            return ESC
        if r < 0.45:
            return rng.choice([KEYS[k] for k in ("Home", "End", "PgUp",
                                                 "PgDn", "Ins", "Del", "F1",
                                                 "F5", "F9", "Space",
                                                 "Backspace")]
                              + [typed("a"), typed("5"), ENTER])
        return rng.choice([KEYS["Down"]] * 5 + [KEYS["Up"]] * 4 +
                          [KEYS["Tab"]] * 3 + [KEYS["Right"]] * 4 +
                          [KEYS["Left"]] * 3)

    def menu_keys(self):
        """Through the menus to one of their 17 items: the menu bar opens on
        the Palette menu, at the item it was left at, or at the first; the
        other menus at their first. Mostly Enter on it, else the menu is
        closed again or left a way it does not go."""
        rng = self.rng
        menu, item = rng.choice([(m, i) for m, n in enumerate([6, 6, 4, 1])
                                 for i in range(n)])
        keys = [alt(rng)] + [KEYS["Right"]] * menu
        if menu == 0 and rng.random() < 0.5:
            keys += [KEYS["Up"]] * 5
        keys += [KEYS["Down"]] * item
        if rng.random() < 0.1:
            keys.append(rng.choice([KEYS["Left"], KEYS["Right"], KEYS["Up"],
                                    typed("a")]))
        keys.append(rng.choice([ENTER] * 10 + [ESC, alt(rng)]))
        return keys

    def walk(self):
        model = self.model()
        self.agree(model)
        while len(self.keys) < self.count and model.code == 124:
            self.modes.append(model.mode())
            r = self.rng.random()
            if r < 0.03:
                self.resize(model)
            elif r < 0.045:
                self.stop_and_go_on(model)
            model = self.press(self.next_key(model.mode()))
            if model.code == 124:
                self.agree(model)
                if len(self.keys) % 20 == 0:
                    self.files_agree(model)
        return self.end(model)

    def end(self, model):
        """Ends the desktop, a third of the walks each way: Esc and y, the
        Palette menu's Exit and y, or Ctrl-C, which the program notices at
        its next write to the screen."""
        way = self.seed % 3
        ending = way == 2
        if ending and model.code == 124:
            model = self.press(BREAK)
        if way == 1 and model.mode() == "desktop":
            for key in [alt(self.rng)] + [KEYS["Up"]] * 5 + \
                    [KEYS["Down"]] * 5 + [ENTER]:
                if model.code == 124:
                    self.agree(model)
                    model = self.press(key)
        tries = 0
        while model.code == 124:
            tries += 1
            if tries > 12:
                self.fail("the desktop does not end")
            self.agree(model)
            mode = model.mode()
            if ending:
                # Keys that make the program write, in one mode or another.
                key = ENTER if mode in ("name", "value") else [
                    KEYS["Down"], ENTER, KEYS["Tab"], KEYS["Right"]][tries % 4]
            else:
                key = typed("y") if mode == "question" else ESC
            model = self.press(key)
        deadline = time.monotonic() + KEY_TIME
        want = "exit %d" % model.code
        while want not in self.pane.text():
            if time.monotonic() > deadline:
                self.fail("no '%s' in the pane: %s" % (want, self.pane.text()))
            time.sleep(0.05)
        self.terminal_as_found(model)
        self.files_agree(model)
        self.status_agrees(model)
        return model

    def terminal_as_found(self, model):
        """After the desktop: the main screen with the cursor shown in the
        terminal's own shape, autowrap on, no keypad or mouse modes; after
        Ctrl-C the last words "^C"."""
        flags = self.pane.tmux("display", "-p", "-t", self.pane.name,
                               "#{alternate_on} #{cursor_flag} #{wrap_flag} "
                               "#{keypad_cursor_flag} #{keypad_flag} "
                               "#{mouse_any_flag} #{insert_flag}").split()
        if flags != ["0", "1", "1", "0", "0", "0", "0"]:
            self.fail("the pane after the desktop: alternate screen, cursor, "
                      "wrap, keypad cursor, keypad, mouse, insert: %s" % flags)
        # The log may lag a moment behind the pane.
        deadline = time.monotonic() + KEY_TIME
        while self.pane.sent()[1] != 0:
            if time.monotonic() > deadline:
                self.fail("the cursor's shape after the desktop: %s"
                          % self.pane.sent()[1])
            time.sleep(0.02)
        # Before the exit code the main screen holds only what klvt said
        # there (lines of its own, the last words): no stray text, such as
        # a terminal's late answer echoed for the shell.
        lines = self.pane.text().split("\n")
        at = min(i for i, line in enumerate(lines) if "exit " in line)
        said = [line for line in lines[:at + 1] if line]
        want = "exit %d" % model.code
        if said[-1] != want or not all(line.startswith("klvt: ") or
                                       line == "^C" for line in said[:-1]):
            self.fail("the main screen after the desktop: %s" % said)
        if model.code == 255 and "^C" not in said:
            self.fail("no ^C before the exit code: %s" % said)

    def summary(self, model):
        modes = ["%s %d" % (m, self.modes.count(m))
                 for m in sorted(set(self.modes))]
        sizes = sum(1 for t in self.trail if t.startswith("["))
        return ("walk seed %d (80 x %d): %d keys, %d resizes, %d stops, "
                "exit %d, %d files, waiting for %s"
                % (self.seed, self.first_rows, len(self.keys), sizes,
                   self.trail.count("C-z"), model.code, len(model.files),
                   ", ".join(modes)))

    def status_agrees(self, model):
        """klvt status in the pane after the desktop: the colours that tmux
        reports are the model's (tmux 3.3a reports none of 8 to 15)."""
        deadline = time.monotonic() + KEY_TIME
        while True:
            text = self.pane.text()
            listed = re.findall(r"Color +(\d+): +Red: +(\d+) Green: +(\d+) "
                                r"Blue: +(\d+)", text)
            if len(listed) == 16 and text.count("-----") >= 2:
                break
            if time.monotonic() > deadline:
                self.fail("no status after the desktop: %s" % text)
            time.sleep(0.05)
        m = re.search(r"did not report colours ([0-9, -]+)", text)
        unreported = set()
        for part in (m.group(1).replace(" ", "").split(",") if m else []):
            a, _, b = part.partition("-")
            unreported |= set(range(int(a), int(b or a) + 1))
        for c, r, g, b in listed:
            if int(c) not in unreported and \
                    (int(r), int(g), int(b)) != tuple(v & 63 for v in
                                                      model.dac[int(c)]):
                self.fail("status says colour %s is %s %s %s, the model %s"
                          % (c, r, g, b, model.dac[int(c)]))


class WalkFailed(Exception):
    pass


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: klvt_walk.py KLVT KLVT-RUN [WALKS [KEYS [SEED]]]")
    klvt, run = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    given = sys.argv[3:] + [None] * 3
    walks = int(given[0] or os.environ.get("KLVT_WALKS", "6"))
    keys = int(given[1] or os.environ.get("KLVT_WALK_KEYS", "70"))
    seed = int(given[2] or os.environ.get("KLVT_WALK_SEED", "1"))
    # Ended from outside (a time limit, Ctrl-C), the walks still take their
    # tmux server and their folder away.
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(sig, lambda n, frame: sys.exit(128 + n))
    socket = "klvt-walk-%d" % os.getpid()
    base = tempfile.mkdtemp(prefix="klvt-walk-")
    failed = 0
    started = time.monotonic()
    try:
        for n in range(walks):
            # Every other walk in a terminal of 24 rows, the default size
            # of most.
            rows = 24 if (seed + n) % 2 else ROWS
            try:
                w = Walk(seed + n, keys, rows, klvt, run, socket, base)
                print(w.summary(w.walk()), flush=True)
            except WalkFailed as e:
                failed += 1
                print("FAIL: %s" % e, flush=True)
    finally:
        # tmux 3.3a leaves the socket behind when told to end.
        path = subprocess.run(["tmux", "-L", socket, "display", "-p",
                               "#{socket_path}"], capture_output=True,
                              text=True).stdout.strip()
        subprocess.run(["tmux", "-L", socket, "kill-server"],
                       capture_output=True)
        if path and os.path.exists(path):
            os.remove(path)
        shutil.rmtree(base, ignore_errors=True)
    print("%d walks of %d keys from seed %d, %d failed, %.1f s"
          % (walks, keys, seed, failed, time.monotonic() - started))
    sys.exit(1 if failed else 0)


main()
