#!/usr/bin/env python3
"""Whether a terminal draws each character one cell wide, from its
screenshots: a terminal may keep a character in one cell and still draw
it wider, pushing what follows it in the same colours to the right
(qterminal's U+25C0 with its default font). Each row of a page is a block,
a line of characters, a blank and a block again, all in the same colours,
under a row of blocks that gives the cells' size; where the last block of
a row stands further right or left than its cell, the row holds a
character drawn wider or narrower. An empty row between two keeps their
blocks apart where a terminal draws blocks the whole height of the cell.
  drawn_widths.py lines N FILE        the characters of FILE, N a line
  drawn_widths.py page LINES          the page for the lines, to cat
  drawn_widths.py measure SHOT LINES  each line's shift, in cells, a line
                                      each ("?" where no block was found)
LINES: a file of lines of characters."""
import subprocess
import sys

REFERENCE = 30  # blocks in the first row
BLOCK = "\u2588"
# Bright green on black, the same in every row: a terminal's own frame,
# menus and tabs are grey, never so colourful (its green may be yellowish:
# alacritty's is #b9ca4a).
COLOURS = "\033[92;40m"


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip("\n")]


def page(path):
    out = COLOURS + BLOCK * REFERENCE + "\033[0m\n"
    for line in lines_of(path):
        out += "\n" + COLOURS + BLOCK + line + " " + BLOCK + "\033[0m\n"
    sys.stdout.write(out)


def green(shot):
    """The screenshot's size and, pixel by pixel, whether it is coloured."""
    size = subprocess.run(["identify", "-format", "%w %h", shot],
                          capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    rgb = subprocess.run(["convert", shot, "-alpha", "off", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    lit = bytes(1 if max(rgb[i:i + 3]) - min(rgb[i:i + 3]) > 60 else 0
                for i in range(0, width * height * 3, 3))
    return width, height, lit


def runs(row):
    """The coloured runs of a row of pixels, as (first, end) pairs."""
    out, start = [], None
    for x, v in enumerate(row):
        if v and start is None:
            start = x
        elif not v and start is not None:
            out.append((start, x))
            start = None
    if start is not None:
        out.append((start, len(row)))
    return out


def measure(shot, path):
    lines = lines_of(path)
    width, height, raw = green(shot)
    # The reference row: the longest run on any scanline of the upper part
    # (a multiplexer's status line at the bottom may be longer).
    best = (0, 0, 0)
    for y in range(height * 2 // 5):
        for a, b in runs(raw[y * width:(y + 1) * width]):
            if b - a > best[1] - best[0]:
                best = (a, b, y)
    x0, x1, yref = best
    cell = (x1 - x0) / REFERENCE
    if cell < 3:
        print("\n".join("?" for _ in lines))
        return
    # The rows: bands of scanlines where the leading block is lit.
    middle = int(x0 + cell / 2)
    bands, start = [], None
    for y in range(height + 1):
        lit = y < height and raw[y * width + middle]
        if lit and start is None:
            start = y
        elif not lit and start is not None:
            bands.append((start, y))
            start = None
    bands = [b for b in bands if not b[0] <= yref < b[1]]
    for i, line in enumerate(lines):
        if i >= len(bands):
            print("?")
            continue
        y = (bands[i][0] + bands[i][1]) // 2
        wide = [r for r in runs(raw[y * width:(y + 1) * width])
                if r[1] - r[0] >= cell * 0.6]
        if not wide:
            print("?")
            continue
        expected = x0 + (len(line) + 2) * cell
        print(round((wide[-1][0] - expected) / cell))


def lines(count, path):
    characters = "".join(lines_of(path))
    for i in range(0, len(characters), count):
        print(characters[i:i + count])


if sys.argv[1] == "lines":
    lines(int(sys.argv[2]), sys.argv[3])
elif sys.argv[1] == "page":
    page(sys.argv[2])
else:
    measure(sys.argv[2], sys.argv[3])
