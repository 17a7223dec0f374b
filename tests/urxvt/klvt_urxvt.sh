#!/bin/sh
# klvt in rxvt-unicode under Xvfb. urxvt answers a colour query ended by ST
# with its reply ended by a lone ESC, straight before the next reply, and
# it ends an OSC at the ESC of ST and shows the backslash. So: status reads
# all sixteen colours (urxvt's own blue3 is 0 0 205), a set leaves no stray
# character (the cursor stays in column 1), the desktop opens on the
# desktop, not on the exit question (Esc asks it, y ends), and
# klvt-convert --reset says that urxvt has no way to give its colours back.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
convert=$(dirname "$klvt")/klvt-convert
fail() { echo "FAIL: $*"; exit 1; }

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test

cp "$here/../support/cursor_report.sh" "$dir/cursor"

urxvt -geometry 80x25 -e sh -c "
  cd '$dir'
  until [ -e go ]; do sleep 0.01; done
  '$klvt' status >status 2>status.err
  printf '\033[H\033[2J'; '$klvt' 4 63 20 0; echo \$? >set.rc
  sh cursor >set.cursor
  '$klvt' status >after 2>&1
  if [ -x '$convert' ]; then
    printf '\033[H\033[2J'; '$convert' --reset 2>reset.err; echo \$? >reset.rc
    sh cursor >reset.cursor
  fi
  : >desktop
  '$klvt' 2>desktop.err; echo \$? >desktop.rc
  sleep 60" &
terminal_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --class urxvt | head -1)
[ -n "$window" ] || fail "no urxvt window"
timeout 10 xdotool mousemove --window "$window" 100 100 || fail "xdotool mousemove"
: >"$dir/go"

wait_for() {
  i=0
  until [ -e "$dir/$1" ]; do
    i=$((i + 1))
    [ $i -lt 200 ] || fail "no $1 within twenty seconds"
    sleep 0.1
  done
}

wait_for desktop
[ "$(grep -c '^Color ' "$dir/status")" -eq 16 ] ||
  fail "status in urxvt: $(cat "$dir/status")"
grep -q '^Color  1:  Red:  0 Green:  0 Blue: 51$' "$dir/status" ||
  fail "urxvt's blue3 (0 0 205): $(cat "$dir/status")"
[ ! -s "$dir/status.err" ] || fail "urxvt reports all colours: $(cat "$dir/status.err")"
[ "$(cat "$dir/set.rc")" = 0 ] || fail "set exited $(cat "$dir/set.rc")"
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/after" ||
  fail "the colour set was not read back: $(cat "$dir/after")"
# After a clear the cursor is at row 1, column 1, and a set prints nothing.
[ "$(cat "$dir/set.cursor")" = '033[1;1R' ] ||
  fail "the set printed something: the cursor is at $(cat "$dir/set.cursor")"
if [ -x "$convert" ]; then
  [ "$(cat "$dir/reset.rc")" != 0 ] || fail "--reset in urxvt claimed success"
  grep -q 'rxvt-unicode has no sequence that gives its own colours back' \
    "$dir/reset.err" || fail "--reset: $(cat "$dir/reset.err")"
  [ "$(cat "$dir/reset.cursor")" = '033[1;1R' ] ||
    fail "--reset printed something: the cursor is at $(cat "$dir/reset.cursor")"
fi

# The desktop waits in the chooser: Esc asks the exit question, y ends.
# Opened on the question, Esc would answer it and y would do nothing.
sleep 1.5
[ ! -e "$dir/desktop.rc" ] || fail "the desktop ended by itself: $(cat "$dir/desktop.err")"
timeout 10 xdotool key --clearmodifiers Escape || fail "xdotool key Escape"
sleep 0.5
timeout 10 xdotool key --clearmodifiers y || fail "xdotool key y"
wait_for desktop.rc
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
[ ! -s "$dir/desktop.err" ] || fail "desktop: $(cat "$dir/desktop.err")"
echo "urxvt: status, set, reset and the desktop as urxvt answers"
