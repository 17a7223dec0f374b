#!/usr/bin/env python3
"""Whether the terminal's cursor is seen in the desktop's cell at COLUMN,
ROW (a blank cell, where nothing but the cursor can light a dot) in any of
the screenshots, which are taken over more than a blink. The cells are
found from the frame: its top line runs through the middle of row 1 from
the middle of column 1 to that of column 80, the rail under the menu bar
through the middle of row 3. Prints "seen", "unseen", or "no-frame".
  cursor_seen.py COLUMN ROW SHOT..."""
import collections
import subprocess
import sys


def load(shot):
    size = subprocess.run(["identify", "-format", "%w %h", shot],
                          capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    rgb = subprocess.run(["convert", shot, "-alpha", "off", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    pixels = [rgb[i:i + 3] for i in range(0, width * height * 3, 3)]
    return width, height, pixels


def lit_of(pixels):
    """Whether each pixel differs from the background, the commonest."""
    background = collections.Counter(pixels).most_common(1)[0][0]
    return [max(abs(a - b) for a, b in zip(p, background)) > 48
            for p in pixels]


def longest_run(row):
    """The longest lit run of a row of pixels that touches neither edge
    (a window's own border does)."""
    best, start = (0, 0), None
    for x, v in enumerate(row + [False]):
        if v and start is None:
            start = x
        elif not v and start is not None:
            if x - start > best[1] - best[0] and start > 0 and x < len(row):
                best = (start, x)
            start = None
    return best


def frame(width, height, lit):
    """Column 1's middle, a cell's width, row 1's middle, a row's height."""
    runs = [longest_run(lit[y * width:(y + 1) * width]) if 0 < y < height - 1
            else (0, 0) for y in range(height)]
    longest = max(b - a for a, b in runs)
    if longest < width / 3:
        return None
    # The frame's top line and the rail, the two topmost groups of long
    # lines (a status line at the bottom may be longer still).
    groups, previous = [], -2
    for y, (a, b) in enumerate(runs):
        if b - a >= longest * 0.9:
            if y != previous + 1:
                groups.append([])
            groups[-1].append((y, a, b))
            previous = y
    if len(groups) < 2:
        return None
    top, rail = groups[0], groups[1]
    y1 = sum(g[0] for g in top) / len(top)
    y3 = sum(g[0] for g in rail) / len(rail)
    x_left, x_right = top[0][1], top[0][2]
    return x_left, (x_right - x_left) / 79, y1, (y3 - y1) / 2


def main():
    column, row = int(sys.argv[1]), int(sys.argv[2])
    found = None
    seen = False
    for shot in sys.argv[3:]:
        width, height, pixels = load(shot)
        lit = lit_of(pixels)
        found = found or frame(width, height, lit)
        if not found:
            continue
        x_middle, cell, y_middle, line = found
        left = int(x_middle + (column - 1.5) * cell) + 1
        right = int(x_middle + (column - 0.5) * cell) - 1
        top = int(y_middle + (row - 1.5) * line) + 1
        # An underline cursor lies on the cell's last scanline, which the
        # line's middle found from the frame may put a dot lower.
        bottom = int(y_middle + (row - 0.5) * line) + 1
        seen |= any(lit[y * width + x] for y in range(top, bottom + 1)
                    for x in range(left, right + 1))
    print("no-frame" if not found else "seen" if seen else "unseen")


main()
