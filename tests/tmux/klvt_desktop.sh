#!/bin/sh
# The desktop in a real terminal: klvt full-screen in tmux panes, keys sent
# with send-keys, the screen read with capture-pane, and the terminal
# checked after every way out (the exit question, Ctrl-C, SIGTERM, a
# terminal that is too small) and while the job is stopped; a pane made
# too small says so meanwhile.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-test-$$
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
dir=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until pane $1 shows the text $2, for at most ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -J -t "$1" 2>/dev/null | grep -q -- "$2"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$2' in $1: $(tm capture-pane -p -t "$1" 2>&1)"
    sleep 0.1
  done
}
# Sends key $2 to pane $1 and waits until the screen (text or colours)
# has changed: klvt has taken the key, an Esc too once its time-out ran.
press() {
  before=$(tm capture-pane -p -e -t "$1")
  tm send-keys -t "$1" "$2"
  i=0
  while [ "$(tm capture-pane -p -e -t "$1")" = "$before" ]; do
    i=$((i + 1))
    [ $i -lt 1000 ] || fail "$2 changed nothing in $1: $before"
    sleep 0.01
  done
}
flag() { tm display -p -t "$1" "#{$2}"; }
# Waits until pane $1's flag $2 is $3, for at most ten seconds.
wait_flag() {
  i=0
  until [ "$(flag "$1" "$2")" = "$3" ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "$1: $2 stays $(flag "$1" "$2")"
    sleep 0.1
  done
}

# After klvt: its exit code, whether the tty echoes again, and the colours.
after='echo "exit $?"; stty -a | tr " ;" "\n\n" | grep -qx echo && echo "echo on"'
start() { # name, columns, rows, what runs after klvt
  tm new-session -d -s "$1" -x "$2" -y "$3" \
    "'$klvt' default; '$klvt'; $after; ${4:-:}; sleep 60"
}

start keys 80 25 "'$klvt' status"
wait_for keys 'KALEIDOVANTIS VGA V1.2'
wait_for keys 'Palette'
[ "$(flag keys alternate_on)" = 1 ] || fail "not on the alternate screen"
[ "$(flag keys cursor_flag)" = 0 ] || fail "the parked cursor shows"
tm send-keys -t keys Down Down Down Down Tab Right Right
wait_for keys 'Value: 50 / 32h'
# An Alt press answers the exit question with no, and the bar editor goes
# on: in tmux F10 stands for one, and so does Alt with an arrow.
for alt in F10 M-Up; do
  tm send-keys -t keys Escape
  wait_for keys 'Do you really want to exit'
  tm send-keys -t keys "$alt"
  wait_for keys 'Palette       Color'
  tm send-keys -t keys Right
done
wait_for keys 'Value: 58 / 3Ah'
tm send-keys -t keys Escape
wait_for keys 'Do you really want to exit'
# Replies to klvt's queries that come late are no keys: not Alt (the
# ESC ] of a colour reply), not an answer to the question.
hex() { printf '%s' "$1" | od -An -tx1; }
tm send-keys -t keys -H $(hex "$(printf '\033]4;1;rgb:ffff/0000/0000\033\\')")
tm send-keys -t keys -H $(hex "$(printf '\033]4;rgb:00/00/00\a\033[?1;2c')")
tm send-keys -t keys -H $(hex "$(printf '\033[?0u\033]4;2;rgb:0/0/0\033\\')")
# Every key but y answers no: y, sent after the replies, still ends the
# desktop only if none of them was taken as a key.
tm send-keys -t keys y
wait_for keys '^exit 0$'
wait_for keys '^echo on$'
wait_for keys '^Color  4:  Red: 58 Green:  0 Blue:  0$'
[ "$(flag keys alternate_on)" = 0 ] || fail "left on the alternate screen"
[ "$(flag keys cursor_flag)" = 1 ] || fail "the cursor stays hidden"

# The cursor stays hidden through the start, Tab, F10 and Alt (which open
# the menu bar, and Esc closes it): klvt sends the screen only when the
# program waits, never a cursor shown on the way.
# klvt starts once the pane's output is being recorded.
tm new-session -d -s cursor -x 80 -y 25 \
  "until [ -e '$dir/piped' ]; do sleep 0.01; done; '$klvt'; sleep 60"
tm pipe-pane -t cursor -o "cat >>'$dir/cursor'"
: >"$dir/piped"
wait_for cursor 'KALEIDOVANTIS VGA V1.2'
for k in Tab F10 Escape Tab M-Up Escape Down Tab Right; do
  press cursor "$k"
done
wait_for cursor 'Value:  4 /  4h'
if grep -q "$(printf '\033')\[?25h" "$dir/cursor"; then
  fail "the cursor was shown: $(od -c "$dir/cursor" | grep -B1 -A1 '?   2   5   h' | head)"
fi

# Esc and y typed in one go reach klvt as one unit, the bytes of Alt+y:
# they are Esc and y, and the desktop ends.
start quick 80 25
wait_for quick 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t quick Escape y
wait_for quick '^exit 0$'

# Keys typed right after F10 act in the menu it opens: the tap of Alt ends
# before they reach the program, so none is lost as typed with Alt held.
start ahead 80 25
wait_for ahead 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t ahead F10 Right Right Down Down Down Enter
wait_for ahead 'Bars: Fine'

start break 80 25
wait_for break 'KALEIDOVANTIS VGA V1.2'
tm resize-window -t break -x 70 -y 20
wait_for break 'klvt needs a terminal of at least 80 x 21; this one is 70 x 20'
tm send-keys -t break Tab Right # unseen, so not taken
# Narrower than the message: it is wrapped, not cut.
tm resize-window -t break -x 20 -y 10
wait_for break '^80 x 21; this one is$'
wait_for break '^20 x 10$'
tm resize-window -t break -x 80 -y 25
wait_for break 'KALEIDOVANTIS VGA V1.2'
# Down, sent after them, moves the chooser to colour 1 only if they were
# dropped; taken, Tab would have the bar editor take the Down.
tm send-keys -t break Down
wait_for break 'Color Number:  1 /  1h'
tm capture-pane -p -t break | grep -q 'Edit: Palette' ||
  fail "keys typed while the terminal was too small were taken"
tm send-keys -t break C-c
wait_for break '^exit 255$'
wait_for break '^echo on$'
[ "$(flag break alternate_on)" = 0 ] || fail "Ctrl-C: left on the alternate screen"

start term 80 25
wait_for term 'KALEIDOVANTIS VGA V1.2'
pid=$(pgrep -P "$(flag term pane_pid)" -x klvt) || fail "no klvt to stop"
kill -TERM "$pid"
wait_for term '^exit 143$'
wait_for term '^echo on$'
[ "$(flag term alternate_on)" = 0 ] || fail "SIGTERM: left on the alternate screen"
[ "$(flag term cursor_flag)" = 1 ] || fail "SIGTERM: the cursor stays hidden"

# Stopped from an interactive shell, the terminal is the shell's again;
# brought back with fg, the desktop's.
tm new-session -d -s stop -x 80 -y 25 "PS1='$ ' sh -i"
tm send-keys -t stop "'$klvt'" Enter
wait_for stop 'KALEIDOVANTIS VGA V1.2'
pid=$(pgrep -P "$(flag stop pane_pid)" -x klvt) || fail "no klvt to stop"
kill -TSTP "$pid"
wait_for stop 'Stopped'
[ "$(flag stop alternate_on)" = 0 ] || fail "SIGTSTP: still on the alternate screen"
[ "$(flag stop cursor_flag)" = 1 ] || fail "SIGTSTP: the cursor stays hidden"
tm send-keys -t stop "stty -a | tr ' ;' '\n\n' | grep -qx echo && echo 'echo on'" Enter
wait_for stop '^echo on$'
tm send-keys -t stop fg Enter
wait_for stop 'KALEIDOVANTIS VGA V1.2'
[ "$(flag stop alternate_on)" = 1 ] || fail "fg: not on the alternate screen"
tm send-keys -t stop Tab Right
wait_for stop 'Value:  4 /  4h'
# More keys in one burst than the BIOS buffer's fifteen (a paste, keys
# typed over a slow link): none is lost. Twenty Rights go up from 4 to the
# top, 63, and the Left after them takes 4 off; fifteen of them would
# leave 60.
tm send-keys -t stop $(for i in $(seq 20); do printf 'Right '; done) Left
wait_for stop 'Value: 59 / 3Bh'
tm send-keys -t stop Escape
wait_for stop 'Do you really want to exit'
tm send-keys -t stop y
wait_flag stop alternate_on 0

# A pseudo-terminal that answers nothing (script(1) with no input): one
# bounded wait for all the start-up queries, not one for each.
start_ms=$(date +%s%N)
TERM=xterm timeout 5 script -qfec "stty cols 80 rows 25; '$klvt'" /dev/null \
  </dev/null >"$dir/silent" 2>&1 &
silent=$!
until grep -q 'KALEIDOVANTIS' "$dir/silent"; do
  kill -0 "$silent" 2>/dev/null || fail "silent terminal: $(cat "$dir/silent")"
  sleep 0.005
done
ms=$(( ($(date +%s%N) - start_ms) / 1000000 ))
kill "$silent"
wait "$silent" 2>/dev/null || true
[ "$ms" -lt 700 ] || fail "a silent terminal waited $ms ms for the desktop"

# A terminal that does not tell its size (a serial line leaves it at
# 0 x 0) is drawn on as one of 80 x 24, not left blank as too small.
TERM=xterm timeout 5 script -qfec "stty cols 0 rows 0; '$klvt'" /dev/null \
  </dev/null >"$dir/sizeless" 2>&1 &
sizeless=$!
until grep -q 'KALEIDOVANTIS' "$dir/sizeless"; do
  kill -0 "$sizeless" 2>/dev/null ||
    fail "a terminal of no size: $(od -c "$dir/sizeless" | tail -4)"
  sleep 0.01
done
kill "$sizeless"
wait "$sizeless" 2>/dev/null || true
grep -q 'klvt needs a terminal' "$dir/sizeless" &&
  fail "a terminal of no size was taken as too small"

# Whether process $1 has ended (the shell may not have reaped it yet).
ended() { ! kill -0 "$1" 2>/dev/null || [ "$(cut -d' ' -f3 "/proc/$1/stat")" = Z ]; }
# Started in the background, the desktop waits for the foreground before
# it touches the terminal, not stopped; told to end meanwhile, it ends at
# once. Brought to the foreground, it runs.
tm send-keys -t stop "'$klvt' &" Enter
wait_for stop 'klvt: waiting to be brought to the foreground'
pid=$(pgrep -P "$(flag stop pane_pid)" -x klvt) || fail "no klvt in the background"
kill -TERM "$pid"
i=0
until ended "$pid"; do
  i=$((i + 1))
  [ $i -lt 10 ] || fail "a background desktop ignores SIGTERM"
  sleep 0.1
done
tm send-keys -t stop clear Enter
i=0
while tm capture-pane -p -t stop | grep -q 'klvt: waiting'; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the pane was not cleared"
  sleep 0.1
done
tm send-keys -t stop "'$klvt' &" Enter
wait_for stop 'klvt: waiting to be brought to the foreground'
tm send-keys -t stop fg Enter
wait_for stop 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t stop Escape
wait_for stop 'Do you really want to exit'
tm send-keys -t stop y
wait_flag stop alternate_on 0
tm send-keys -t stop "stty -a | tr ' ;' '\n\n' | grep -qx echo && echo 'echo still on'" Enter
wait_for stop 'echo still on$' # after the prompt, if typed ahead of it

# Where the desktop cannot be drawn it says why, sends no escapes and
# ends with 1: TERM=dumb, and a locale that is not UTF-8.
for env in "TERM=dumb" "TERM=" "LC_ALL=C" "LC_ALL= LANG=de_DE.ISO-8859-1"; do
  code=0
  env $env timeout 5 script -qfec "'$klvt'" /dev/null </dev/null \
    >"$dir/refused" 2>&1 || code=$?
  grep -q 'klvt: the desktop \(needs a terminal that moves\|draws with UTF-8\)' \
    "$dir/refused" || fail "$env: $(cat "$dir/refused")"
  if grep -q "$(printf '\033')" "$dir/refused"; then
    fail "$env: escapes sent: $(od -c "$dir/refused" | head)"
  fi
done

# Started in a window too small, klvt waits for it to grow; Esc gives up.
start small 60 20
wait_for small '^klvt needs a terminal of at least 80 x 21; this one is$'
wait_for small '^60 x 20$'
wait_for small "^tmux's prefix key and z zoom the pane; Esc gives up.$"
tm send-keys -t small Escape
wait_for small '^exit 1$'
wait_for small 'klvt needs a terminal of at least 80 x 21; this one is 60 x 20'

echo "klvt desktop in tmux: passed (silent terminal: $ms ms)"
