#!/bin/sh
# Typing at the desktop's prompts in xterm or kitty under Xvfb, keys sent
# to the window as a user types them: Save's name with Backspace, Esc at
# both name prompts, Enter Values with a refused value, Backspace and Esc
# answered no, Load of a file made by hand. The files land in the current
# directory; the colours are read back from the terminal afterwards.
#   klvt_prompts.sh KLVT xterm|kitty
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$(realpath "$1")
terminal=$2
fail() { echo "FAIL ($terminal): $*"; exit 1; }

# The script runs itself again inside an X server of its own.
if [ "${3:-}" != inside ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  timeout 80 xvfb-run -a "$0" "$klvt" "$terminal" inside "$dir"
  exit
fi
dir=$4
mkdir "$dir/work"
# Colour 0 is 10, 20, 30; the file ends there, so the rest read 26.
printf 'hand@\012\024\036' >"$dir/work/hand.pl"

run="cd '$dir/work'
  '$klvt' default
  : >'$dir/desktop.start'
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1"
case $terminal in
xterm)
  xterm -geometry 80x25 -e sh -c "$run" >"$dir/terminal.log" 2>&1 &
  ;;
kitty)
  export LIBGL_ALWAYS_SOFTWARE=1
  kitty --config NONE -o initial_window_width=80c \
    -o initial_window_height=25c sh -c "$run" >"$dir/terminal.log" 2>&1 &
  ;;
*) fail "no such terminal" ;;
esac
pid=$!

# Waits until the file exists, for at most twenty seconds.
wait_file() {
  i=0
  until [ -e "$1" ]; do
    i=$((i + 1))
    [ $i -lt 200 ] || fail "no $1; the terminal said: $(cat "$dir/terminal.log")"
    sleep 0.1
  done
}
wait_file "$dir/desktop.start"
sleep 1
window=$(timeout 10 xdotool search --sync --onlyvisible --class "$terminal" |
  head -1)
[ -n "$window" ] || fail "no window"
xdotool mousemove --window "$window" 100 100
# Keys, each with a pause after it long enough for the desktop to be
# reading the next one: Alt (F10) is a held key, not a typed one.
keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    case $k in
    F10 | Escape) sleep 0.4 ;;
    Return) sleep 0.3 ;;
    *) sleep 0.05 ;;
    esac
  done
}
menu() { keys F10 "$@" Return; }

menu Down # Save
keys a b c d BackSpace BackSpace x Return
menu Down
keys z z Escape
menu # Load
keys q q Escape
menu Right Down Down # Enter Values
keys 9 9 Return      # refused: the red field again
sleep 0.3
keys 6 3 Return 1 BackSpace 2 Return Escape n dollar F Return
menu Down
keys c o l Return
menu
keys h a n d Return
sleep 0.5
keys Escape y
wait_file "$dir/desktop.rc"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
wait $pid || true

# Save's name lost "cd" to Backspace; Esc made nothing.
[ "$(ls "$dir/work" | tr '\n' ' ')" = "abx.pl col.pl hand.pl " ] ||
  fail "files: $(ls "$dir/work" | tr '\n' ' ')"
standard='00 00 00 00 00 2a 00 2a 00 00 2a 2a 2a 00 00 2a 00 2a 2a 15 00 2a 2a
2a 15 15 15 15 15 3f 15 3f 15 15 3f 3f 3f 15 15 3f 15 3f 3f 3f 15 3f 3f 3f'
# The bytes of a file, and a list of them, in one line with single blanks.
bytes() { echo $(od -An -v -tx1 "$1"); }
oneline() { echo $1; }
[ "$(bytes "$dir/work/abx.pl")" = "$(oneline "61 62 78 40 $standard")" ] ||
  fail "abx.pl: $(bytes "$dir/work/abx.pl")"
# Enter Values gave colour 0 red 63, green 2, blue $F.
[ "$(bytes "$dir/work/col.pl")" = \
  "$(oneline "63 6f 6c 40 3f 02 0f ${standard#00 00 00 }")" ] ||
  fail "col.pl: $(bytes "$dir/work/col.pl")"
grep -q '^Color  0:  Red: 10 Green: 20 Blue: 30$' "$dir/after" &&
  grep -q '^Color 15:  Red: 26 Green: 26 Blue: 26$' "$dir/after" ||
  fail "colours after Load: $(cat "$dir/after")"
echo "klvt prompts in $terminal: passed"
