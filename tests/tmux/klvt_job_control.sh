#!/bin/sh
# Job control in bash, as with every full-screen program: Ctrl-Z stops
# klvt and gives the shell its tty settings (stty -g), its cursor and its
# main screen; fg brings the desktop back cell for cell and it goes on
# where it was, a half-typed name included; bg leaves it stopped until
# fg, which brings it back taking keys. Started with "&", klvt opens
# the desktop as soon as fg gives it the terminal (bash sends no SIGCONT
# to a job that is running), and keys typed before that are not taken.
# The cursor takes the VGA's shape in the name field (an underline) and
# the terminal's own again at the stop and at the end; so does its colour
# (OSC 12 the colour of the cell under it, OSC 112 the terminal's own).
pane=jobs
. "$(dirname "$0")/tmux.sh"
command -v bash >/dev/null || fail "no bash"

esc=$(printf '\033')
shell() { tm send-keys -t jobs "$1" Enter; }
flag() { tm display -p -t jobs "#{$1}"; }
# Whether the shell's tty settings now are those found before klvt.
same_tty() {
  shell "stty -g >'$dir/$1'; cmp -s '$dir/before' '$dir/$1' && echo '$1: tty same'"
  wait_for "^$1: tty same$"
}

tm new-session -d -s jobs -x 80 -y 25 -c "$dir" \
  "until [ -e '$dir/piped' ]; do sleep 0.01; done; PS1='$ ' bash --norc -i"
tm pipe-pane -t jobs -o "cat >>'$dir/out'"
: >"$dir/piped"
wait_for '^\$ $'
shell "stty -g >'$dir/before'; '$klvt'"
wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t jobs Down Down
wait_for 'Color Number:  2 /  2h'
tm capture-pane -p -e -t jobs >"$dir/desktop"
grep -q "$esc\[0 q" "$dir/out" && fail "the cursor shape reset before any stop"

tm send-keys -t jobs C-z
wait_for 'Stopped'
[ "$(flag alternate_on)" = 0 ] || fail "stopped: still on the alternate screen"
[ "$(flag cursor_flag)" = 1 ] || fail "stopped: the cursor stays hidden"
grep -q "$esc\[0 q" "$dir/out" || fail "stopped: the cursor keeps klvt's shape"
# How often $1 stands in what klvt wrote.
sent() { grep -o -- "$1" "$dir/out" | wc -l; }
[ "$(sent "$esc]112")" = 1 ] || fail "stopped: the cursor keeps klvt's colour"
tinted=$(sent "$esc]12;rgb:")
same_tty stopped
shell fg
wait_for 'Color Number:  2 /  2h'
[ "$(flag alternate_on)" = 1 ] || fail "fg: not on the alternate screen"
i=0 # once the whole frame is drawn
until tm capture-pane -p -e -t jobs >"$dir/again" &&
  cmp -s "$dir/desktop" "$dir/again"; do
  i=$((i + 1))
  [ $i -lt 20 ] ||
    fail "fg: the desktop differs: $(diff "$dir/desktop" "$dir/again" | head -6)"
  sleep 0.1
done
tm send-keys -t jobs Tab Right
wait_for 'Value:  4 /  4h'

# bg: in the background the desktop stops again before it takes the
# terminal ("Stopped (tty output)"); fg brings it back, taking keys.
tm send-keys -t jobs C-z
wait_for 'Stopped'
shell bg
shell 'jobs -l'
wait_for 'Stopped (tty output)'
shell fg
wait_for 'Value:  4 /  4h'
tm send-keys -t jobs Right
wait_for 'Value:  8 /  8h'
tm send-keys -t jobs Left
wait_for 'Value:  4 /  4h'

# In the name field Ctrl-Z stops klvt too, and is not typed into it.
tm send-keys -t jobs F10
wait_for ' Load '
tm send-keys -t jobs Down Enter
wait_for 'Please enter name for palette:'
tm send-keys -t jobs ab
wait_for 'palette: ab'
grep -q "$esc\[3 q" "$dir/out" || fail "no underline cursor in the name field"
[ "$(sent "$esc]12;rgb:")" -gt "$tinted" ] ||
  fail "fg: the cursor not given its colour again"
tm send-keys -t jobs C-z
wait_for 'Stopped'
shell fg
wait_for 'palette: ab'
tm send-keys -t jobs c Enter
wait_for 'Palette: abc '
[ -f "$dir/abc.pl" ] || fail "no abc.pl: $(ls "$dir")"
tm send-keys -t jobs Escape
wait_for 'Do you really want to exit'
tm send-keys -t jobs y
wait_for '^\$ $'
same_tty ended
[ "$(flag cursor_flag)" = 1 ] || fail "ended: the cursor stays hidden"

shell clear
shell "'$klvt' &"
wait_for 'klvt: waiting to be brought to the foreground'
# fg, and keys typed before klvt has noticed it owns the terminal.
tm send-keys -t jobs fg Enter Tab Right
wait_for 'KALEIDOVANTIS VGA V1.2'
sleep 0.3
tm capture-pane -p -t jobs | grep -q 'Edit: Palette' ||
  fail "keys typed before the desktop owned the terminal were taken"
tm capture-pane -p -t jobs | grep -q 'Value:  0 /  0h' ||
  fail "Right was taken"
tm send-keys -t jobs Escape
wait_for 'Do you really want to exit'
tm send-keys -t jobs y
wait_for '^\$ $'
same_tty background
echo "klvt job control: passed"
