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
# Bright green on black, the same in every row. The terminal decides
# what green that is (foot's is pale, alacritty's yellowish): whatever
# its shade, it is greener than a terminal's grey menus and tabs.
COLOURS = "\033[92;40m"


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip("\n")]


def page(path):
    out = COLOURS + BLOCK * REFERENCE + "\033[0m\n"
    for line in lines_of(path):
        out += "\n" + COLOURS + BLOCK + line + " " + BLOCK + "\033[0m\n"
    sys.stdout.write(out)


def load(shot):
    size = subprocess.run(["identify", "-format", "%w %h", shot],
                          capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    rgb = subprocess.run(["convert", shot, "-alpha", "off", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    return width, height, [rgb[i:i + 3] for i in range(0, len(rgb), 3)]


def greenish(p):
    """A green of some terminal's, never the grey of a menu or a tab."""
    return p[1] >= 100 and p[1] - max(p[0], p[2]) >= 16


def reference(width, lit):
    """The row of blocks: the longest green run on a scanline of the upper
    part (a multiplexer's status line at the bottom may be longer) that
    does not run from side to side. Its first and end column, scanline.
    Each block may have an edge of a darker green (mlterm's)."""
    best = (0, 0, 0)
    for y in range(len(lit) // width * 2 // 5):
        for a, b in runs(lit[y * width:(y + 1) * width]):
            if (a > 0 or b < width) and b - a > best[1] - best[0]:
                best = (a, b, y)
    return best


def runs(row):
    """The lit runs of a row of pixels, as (first, end) pairs."""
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
    width, height, pixels = load(shot)
    raw = [greenish(p) for p in pixels]
    x0, x1, yref = reference(width, raw)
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
