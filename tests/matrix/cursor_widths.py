#!/usr/bin/env python3
"""How wide the terminal draws each character klvt can draw: each line
of CHARACTERS is written at the start of a cleared row and the terminal
asked where its cursor is then (CSI 6 n); a line that moves it further
than one cell a character is asked again character by character. Writes
"one-cell" to RESULT where every character took one cell, else each
wider or narrower one as "U+XXXX:N" (N the cells it took), or "silent"
where the terminal did not say where its cursor is.
  cursor_widths.py CHARACTERS RESULT"""
import os
import select
import sys
import termios
import tty


def column(fd, text):
    """The cursor's column (1-based) after text at the start of a row."""
    os.write(fd, ("\r\033[2K" + text + "\033[6n").encode())
    reply = b""
    while not reply.endswith(b"R"):
        if not select.select([fd], [], [], 3)[0]:
            return None
        reply += os.read(fd, 1)
    return int(reply.rsplit(b";", 1)[1][:-1])


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip("\n")]
    fd = os.open("/dev/tty", os.O_RDWR)
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    odd = []
    try:
        for line in lines:
            at = column(fd, line)
            if at is None:
                odd = ["silent"]
                break
            if at == len(line) + 1:
                continue
            for ch in line:
                at = column(fd, ch)
                if at is not None and at != 2:
                    odd.append("U+%04X:%d" % (ord(ch), at - 1))
        os.write(fd, b"\r\033[2K")
    finally:
        termios.tcsetattr(fd, termios.TCSADRAIN, saved)
    with open(sys.argv[2], "w") as f:
        f.write((",".join(odd) or "one-cell") + "\n")


main()
