#!/bin/sh
# klvt in kitty under Xvfb: kitty reports all sixteen colours, and it
# speaks its keyboard protocol, so the desktop sees Alt (and F10, which
# stands for it) pressed and released on its own, as the PC does.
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

export LIBGL_ALWAYS_SOFTWARE=1
kitty --config NONE -o initial_window_width=80c -o initial_window_height=25c \
  sh -c "
  '$klvt' 4 63 20 0
  '$klvt' status >'$dir/status' 2>'$dir/status.err'
  '$klvt' default
  : >'$dir/desktop.start'
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1" >"$dir/kitty.log" 2>&1 &
kitty=$!

# Waits until the file exists, for at most twenty seconds.
wait_file() {
  i=0
  until [ -e "$1" ]; do
    i=$((i + 1))
    [ $i -lt 200 ] || fail "no $1; kitty said: $(cat "$dir/kitty.log")"
    sleep 0.1
  done
}
wait_file "$dir/desktop.start"
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/status" ||
  fail "status in kitty: $(cat "$dir/status")"
[ ! -s "$dir/status.err" ] || fail "kitty reports all colours: $(cat "$dir/status.err")"

sleep 0.5
window=$(xdotool search --sync --onlyvisible --class kitty | head -1)
xdotool mousemove --window "$window" 100 100
key() {
  xdotool "$@"
  sleep 0.1
}
key key Tab
key key Right     # red of colour 0: 4
key key Escape    # the exit question ...
sleep 0.2
key keydown Alt_L # ... answered no by Alt alone, which only the
key keyup Alt_L   # keyboard protocol reports
key key Right     # red: 8; without the protocol, Right would answer
key key Escape    # F10 holds Alt as the Alt key does: no again
sleep 0.2
key key F10
key key Right     # red: 12
key key Escape
sleep 0.2
key key y
wait_file "$dir/desktop.rc"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
wait $kitty || true
grep -q '^Color  0:  Red: 12 Green:  0 Blue:  0$' "$dir/after" ||
  fail "colour 0 after the desktop: $(cat "$dir/after")"
echo "klvt in kitty: passed"
