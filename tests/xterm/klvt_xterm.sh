#!/bin/sh
# klvt in xterm under Xvfb: xterm answers the colour queries itself, so
# status reads back what was set and reports every colour; and the desktop
# takes keys typed into the xterm window (F10 and Alt with a letter as the
# Alt press, through modifyOtherKeys) and sets the colour in xterm's palette.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
fail() { echo "FAIL: $*"; exit 1; }

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test

# xterm logs what klvt writes to it: that shows when a frame has come.
xterm -geometry 80x25 -l -lf "$dir/log" -e sh -c "
  until [ -e '$dir/go' ]; do sleep 0.01; done
  '$klvt' 4 63 20 0
  '$klvt' status >'$dir/status' 2>'$dir/status.err'
  '$klvt' default
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1
  : >'$dir/done'" &
terminal_pid=$!

# Waits until $1 holds, for at most twenty seconds; $2 says what did not.
wait_until() {
  deadline=$(($(date +%s) + 20))
  until eval "$1"; do
    [ "$(date +%s)" -lt $deadline ] || fail "$2"
    sleep 0.01
  done
}
# What klvt has written since the last key.
since_key() { tail -c +$((mark + 1)) "$dir/log" 2>/dev/null; }
# Types key $1 and waits until klvt has drawn its effect (an Esc only
# draws once its time-out has passed), and the text $2 if given.
key() {
  mark=$(wc -c <"$dir/log")
  timeout 10 xdotool key --clearmodifiers "$1" || fail "xdotool key $1"
  wait_until '[ "$(wc -c <"$dir/log")" -gt "$mark" ]' "$1 drew nothing"
  text=${2:-}
  [ -z "$text" ] ||
    wait_until 'since_key | grep -q -- "$text"' "$1 did not draw '$text'"
}

# klvt starts once the window is up.
window=$(timeout 20 xdotool search --sync --onlyvisible --class xterm | head -1)
[ -n "$window" ] || fail "no xterm window"
: >"$dir/go"
# The first frame: its last rows carry the title.
mark=0
wait_until 'since_key | grep -q "KALEIDOVANTIS VGA V1.2"' \
  "the desktop was not drawn: $(cat "$dir/log" 2>&1 | od -c | tail -5)"
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/status" ||
  fail "status in xterm: $(cat "$dir/status")"
[ "$(grep -c '^Color ' "$dir/status")" -eq 16 ] || fail "16 colours"
[ ! -s "$dir/status.err" ] || fail "xterm reports all colours: $(cat "$dir/status.err")"

timeout 10 xdotool mousemove --window "$window" 100 100 || fail "xdotool mousemove"
for k in Down Down Down Down Tab Right Right; do
  key "$k"
done
# An Alt press answers the exit question with no and the bar editor goes
# on; a key that did not stand for Alt would leave the question to Right.
for alt in F10 alt+x; do
  key Escape 'Do you really want to exit'
  key "$alt" 'Palette'
  key Right
done
# Alt+y is Alt, not Esc then y: it opens the menu bar, and the desktop
# has not ended.
key alt+y ' Load '
[ ! -e "$dir/desktop.rc" ] || fail "Alt+y ended the desktop"
# Esc closes the menu bar into the bar editor.
key Escape
# Esc and y typed quickly are Esc and y.
timeout 10 xdotool key --clearmodifiers Escape y || fail "xdotool key Escape y"
wait_until '[ -e "$dir/done" ]' "the desktop and status did not end"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
grep -q '^Color  4:  Red: 58 Green:  0 Blue:  0$' "$dir/after" ||
  fail "colour 4 after the desktop: $(cat "$dir/after")"
echo "klvt in xterm: passed"
