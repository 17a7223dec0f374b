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

# The script runs itself again inside an X server of its own.
if [ "${2:-}" != inside ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  timeout 60 xvfb-run -a "$0" "$klvt" inside "$dir"
  exit
fi
dir=$3

xterm -geometry 80x25 -e sh -c "
  '$klvt' 4 63 20 0
  '$klvt' status >'$dir/status' 2>'$dir/status.err'
  '$klvt' default
  : >'$dir/desktop.start'
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1" &
xterm=$!

# Waits until the file exists, for at most ten seconds.
wait_file() {
  i=0
  until [ -e "$1" ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no $1"
    sleep 0.1
  done
}
wait_file "$dir/desktop.start"
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/status" ||
  fail "status in xterm: $(cat "$dir/status")"
[ "$(grep -c '^Color ' "$dir/status")" -eq 16 ] || fail "16 colours"
[ ! -s "$dir/status.err" ] || fail "xterm reports all colours: $(cat "$dir/status.err")"

# The desktop: give it time to come up, then type into the window.
sleep 0.5
window=$(xdotool search --sync --onlyvisible --class xterm | head -1)
xdotool mousemove --window "$window" 100 100
key() {
  xdotool key --clearmodifiers "$1"
  sleep "${2:-0.05}"
}
for k in Down Down Down Down Tab Right Right; do
  key "$k"
done
# An Alt press answers the exit question with no and the bar editor goes
# on; a key that did not stand for Alt would leave the question to Right.
for alt in F10 alt+x; do
  key Escape 0.3
  key "$alt" 0.2
  key Right
done
# Alt+y is Alt, not Esc then y: the desktop does not end.
key alt+y 0.5
[ ! -e "$dir/desktop.rc" ] || fail "Alt+y ended the desktop"
# That Alt opened the menu bar; Esc closes it into the bar editor.
key Escape 0.3
# Esc and y typed quickly are Esc and y.
key Escape 0.01
key y
wait_file "$dir/desktop.rc"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
wait $xterm || true
grep -q '^Color  4:  Red: 58 Green:  0 Blue:  0$' "$dir/after" ||
  fail "colour 4 after the desktop: $(cat "$dir/after")"
echo "klvt in xterm: passed"
