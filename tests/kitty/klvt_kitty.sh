#!/bin/sh
# klvt in kitty under Xvfb: kitty reports all sixteen colours, and it
# speaks its keyboard protocol, so the desktop sees Alt (and F10, which
# stands for it) pressed and released on its own, as the PC does.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
fail() { echo "FAIL: $*"; exit 1; }

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test

# kitty is asked what its window shows through its remote control socket.
# The window's size is the one asked for, not the one a kitty used by
# hand last had (kitty remembers it in ~/.cache/kitty).
export LIBGL_ALWAYS_SOFTWARE=1
kitty --config NONE -o allow_remote_control=yes --listen-on "unix:$dir/kitty" \
  -o remember_window_size=no \
  -o initial_window_width=80c -o initial_window_height=25c \
  sh -c "
  until [ -e '$dir/go' ]; do sleep 0.01; done
  '$klvt' 4 63 20 0
  '$klvt' status >'$dir/status' 2>'$dir/status.err'
  '$klvt' default
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1
  : >'$dir/done'" >"$dir/kitty.log" 2>&1 &
terminal_pid=$!

# xdotool, bounded: a stuck X server fails the test with a message.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $*"; }
shown() { timeout 5 kitty @ --to "unix:$dir/kitty" get-text 2>/dev/null; }
# Waits until $1 holds, for at most twenty seconds; $2 says what did not.
wait_until() {
  deadline=$(($(date +%s) + 20))
  until eval "$1"; do
    [ "$(date +%s)" -lt $deadline ] ||
      fail "$2; the window shows: $(shown); kitty said: $(cat "$dir/kitty.log")"
    sleep 0.05
  done
}
# Waits until the window shows the text $1.
wait_for() {
  text=$1
  wait_until 'shown | grep -q -- "$text"' "no '$text'"
}
# klvt starts once the window is up and kitty answers: a kitty that is
# still starting may answer the colour queries later than klvt waits.
window=$(timeout 20 xdotool search --sync --onlyvisible --class kitty | head -1)
[ -n "$window" ] || fail "no kitty window; kitty said: $(cat "$dir/kitty.log")"
wait_until 'shown >/dev/null' "kitty does not answer"
: >"$dir/go"
wait_for 'KALEIDOVANTIS VGA V1.2'
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/status" ||
  fail "status in kitty: $(cat "$dir/status")"
[ ! -s "$dir/status.err" ] || fail "kitty reports all colours: $(cat "$dir/status.err")"

xdo mousemove --window "$window" 100 100
question='Do you really want to exit'
xdo key Tab Right      # red of colour 0: 4
wait_for 'Value:  4 /  4h'
xdo key Escape         # the exit question ...
wait_for "$question"
xdo keydown Alt_L      # ... answered no by Alt alone, which only the
xdo keyup Alt_L        # keyboard protocol reports
wait_for 'Palette       Color'
xdo key Right          # red: 8; without the protocol, Right would answer
wait_for 'Value:  8 /  8h'
xdo key Escape         # F10 holds Alt as the Alt key does: no again
wait_for "$question"
xdo key F10
wait_for 'Palette       Color'
xdo key Right          # red: 12
wait_for 'Value: 12 /  Ch'
xdo key Escape
wait_for "$question"
xdo key y
wait_until '[ -e "$dir/done" ]' "the desktop and status did not end"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
grep -q '^Color  0:  Red: 12 Green:  0 Blue:  0$' "$dir/after" ||
  fail "colour 0 after the desktop: $(cat "$dir/after")"
# kitty logs a sequence it does not know, such as xterm's modifyOtherKeys.
if grep -q 'PARSE ERROR' "$dir/kitty.log"; then
  fail "kitty: $(grep 'PARSE ERROR' "$dir/kitty.log" | head -3)"
fi
echo "klvt in kitty: passed"
