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

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test
mkdir "$dir/work"
# Colour 0 is 10, 20, 30; the file ends there, so the rest read 26.
printf 'hand@\012\024\036' >"$dir/work/hand.pl"

# klvt starts once the window is up and answering. What the terminal
# is sent, to know when a key has been taken: both log it (kitty's
# remote control would cost a Python start a look).
run="until [ -e '$dir/go' ]; do sleep 0.01; done
  cd '$dir/work'
  '$klvt' default
  '$klvt'; echo \$? >'$dir/desktop.rc'
  '$klvt' status >'$dir/after' 2>&1
  : >'$dir/done'"
case $terminal in
xterm)
  xterm -geometry 80x25 -l -lf "$dir/log" -e sh -c "$run" \
    >"$dir/terminal.log" 2>&1 &
  seen() { wc -c <"$dir/log"; }
  drawn() { grep -q 'KALEIDOVANTIS VGA V1.2' "$dir/log"; }
  ;;
kitty)
  export LIBGL_ALWAYS_SOFTWARE=1
  : >"$dir/log"
  # The size asked for, not the one kitty remembers from its last window.
  kitty --config NONE --dump-bytes "$dir/log" -o remember_window_size=no \
    -o initial_window_width=80c -o initial_window_height=25c \
    sh -c "$run" >"$dir/terminal.log" 2>&1 &
  seen() { wc -c <"$dir/log"; }
  drawn() { grep -q 'KALEIDOVANTIS VGA V1.2' "$dir/log"; }
  ;;
*) fail "no such terminal" ;;
esac
terminal_pid=$!

# Waits until $1 holds, for at most twenty seconds; $2 says what did not.
wait_until() {
  deadline=$(($(date +%s) + 20))
  until eval "$1"; do
    [ "$(date +%s)" -lt $deadline ] ||
      fail "$2; the terminal said: $(cat "$dir/terminal.log")"
    sleep 0.02
  done
}
window=$(timeout 20 xdotool search --sync --onlyvisible --class "$terminal" |
  head -1)
[ -n "$window" ] || fail "no window"
wait_until 'seen >/dev/null 2>&1' "the terminal does not answer"
: >"$dir/go"
wait_until 'drawn 2>/dev/null' "the desktop was not drawn"
timeout 10 xdotool mousemove --window "$window" 100 100 || fail "xdotool"
# Keys, each once the desktop has drawn what the one before did (an Esc
# draws only once its time-out has passed; Alt, F10 here, is a held key).
keys() {
  for k in "$@"; do
    before=$(seen)
    timeout 10 xdotool key --clearmodifiers "$k" || fail "xdotool key $k"
    wait_until '[ "$(seen)" != "$before" ]' "$k drew nothing"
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
keys 6 3 Return 1 BackSpace 2 Return Escape n dollar F Return
menu Down
keys c o l Return
menu
keys h a n d Return
keys Escape
timeout 10 xdotool key --clearmodifiers y || fail "xdotool key y"
wait_until '[ -e "$dir/done" ]' "the desktop and status did not end"
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"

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
