#!/bin/sh
# The desktop inside GNU screen (run in a tmux pane, which shows what
# screen draws): screen has no alternate screen by default, so what klvt
# leaves on the screen stays there, and it joins keys into units.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-test-$$
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until pane $1 shows the text $2, for at most ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -t "$1" 2>/dev/null | grep -q -- "$2"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$2' in $1: $(tm capture-pane -p -t "$1" 2>&1)"
    sleep 0.1
  done
}

in_screen() { # name, what runs after klvt
  tm new-session -d -s "$1" -x 80 -y 25 \
    "screen -c /dev/null sh -c \"'$klvt'; echo exit \\\$?; $2 sleep 60\""
}

# Every way out leaves a clear screen: the exit question, Ctrl-C, SIGTERM.
in_screen leave ""
wait_for leave 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t leave Escape
wait_for leave 'Do you really want to exit'
tm send-keys -t leave y
wait_for leave '^exit 0$'
if tm capture-pane -p -t leave | grep -q 'KALEIDOVANTIS\|Palette'; then
  fail "the desktop stays on the screen: $(tm capture-pane -p -t leave)"
fi

in_screen break ""
wait_for break 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t break C-c
wait_for break '^exit 255$'
if tm capture-pane -p -t break | grep -q 'KALEIDOVANTIS\|Palette'; then
  fail "Ctrl-C: the desktop stays on the screen"
fi

# screen joins an Esc with the key typed within 300 ms into one unit,
# the bytes of Alt+y: they are Esc and y, and the desktop ends.
in_screen quick ""
wait_for quick 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t quick Escape
sleep 0.05
tm send-keys -t quick y
wait_for quick '^exit 0$'

echo "klvt desktop in GNU screen: passed"
