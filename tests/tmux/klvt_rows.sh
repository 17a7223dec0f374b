#!/bin/sh
# The desktop in a terminal of 80 x 24, the default size of most: it
# opens and shows rows 1 to 24 cell for cell as a terminal of 80 x 25
# does, in the chooser, the help screen and the test screen (row 25 holds
# only the frame's bottom edge). Smaller than 80 x 24 is refused. Outside
# a multiplexer klvt asks for a 25th row with xterm's window request and,
# where the window grew, gives its old size back at the end.
pane=tall
. "$(dirname "$0")/tmux.sh"

# Rows 1 to $2 of pane $1, colours and all.
rows() { tm capture-pane -p -e -t "$1" | head -n "$2"; }
# The same keys to both panes, then the same screen in both, row 25 aside.
both() {
  for p in tall short; do
    tm send-keys -t $p "$@"
  done
}
same() { # both panes show $1, and then the same rows, once both are drawn
  pane=tall wait_for "$1"
  pane=short wait_for "$1"
  i=0
  until rows tall 24 >"$dir/tall" && rows short 24 >"$dir/short" &&
    cmp -s "$dir/tall" "$dir/short"; do
    i=$((i + 1))
    [ $i -lt 20 ] ||
      fail "$1: rows 1-24 differ: $(diff "$dir/tall" "$dir/short" | head -6)"
    sleep 0.1
  done
}

tm new-session -d -s tall -x 80 -y 25 "'$klvt'; echo \"exit \$?\"; sleep 60"
tm new-session -d -s short -x 80 -y 24 "'$klvt'; echo \"exit \$?\"; sleep 60"
same 'KALEIDOVANTIS VGA V1.2'
[ "$(tm display -p -t short '#{window_height}')" = 24 ] ||
  fail "the short pane is not 24 rows"
rows tall 25 | tail -n 1 | grep -q '─' || fail "no bottom edge on row 25"
both Down Down Tab Right
same 'Value:  4 /  4h'
both F10
same ' Load '
both Right Right Right
same 'Show Help Screen'
both Enter
same 'SPECIAL KEYS:'
both Escape
same 'Palette       Color'
both F10
same ' Load '
both Right Right
same 'Show Test Screen'
both Enter
same 'Test-Screen'
both Escape
same 'Palette       Color'
both Escape
same 'Do you really want to exit'
both y
same '^exit 0$'

for size in "79 24" "80 23"; do
  set -- $size
  tm new-session -d -s small$1$2 -x "$1" -y "$2" \
    "'$klvt'; echo \"exit \$?\"; sleep 60"
  pane=small$1$2 wait_for "at least 80 x 24; this one is $1 x $2"
  pane=small$1$2 wait_for '^exit 1$'
done

# Without $TMUX klvt takes tmux for a terminal that may honour the
# window request. tmux does not: the pane grows only when told to, as a
# window would; then the desktop shows all 25 rows, and at the end klvt
# asks for the 24 rows it found.
tm new-session -d -s asked -x 80 -y 24 \
  "until [ -e '$dir/piped' ]; do sleep 0.01; done; env -u TMUX '$klvt'; sleep 60"
tm pipe-pane -t asked -o "cat >>'$dir/asked'"
: >"$dir/piped"
pane=asked wait_for 'KALEIDOVANTIS VGA V1.2'
grep -q "$(printf '\033')\[8;25;80t" "$dir/asked" ||
  fail "no request for 25 rows: $(od -c "$dir/asked" | head -4)"
tm resize-window -t asked -y 25
i=0
until rows asked 25 | tail -n 1 | grep -q '─'; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "row 25 not drawn after the pane grew"
  sleep 0.1
done
grep -q "$(printf '\033')\[8;24;80t" "$dir/asked" &&
  fail "the old size asked for while the desktop runs"
tm send-keys -t asked Escape
pane=asked wait_for 'Do you really want to exit'
tm send-keys -t asked y
i=0
until grep -q "$(printf '\033')\[8;24;80t" "$dir/asked"; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the old size not asked for at the end"
  sleep 0.1
done
# Inside tmux (with $TMUX) no window request at all.
tm new-session -d -s inside -x 80 -y 24 \
  "until [ -e '$dir/piped2' ]; do sleep 0.01; done; '$klvt'; sleep 60"
tm pipe-pane -t inside -o "cat >>'$dir/inside'"
: >"$dir/piped2"
pane=inside wait_for 'KALEIDOVANTIS VGA V1.2'
if grep -q "$(printf '\033')\[8;[0-9]*;[0-9]*t" "$dir/inside"; then
  fail "a window request sent inside tmux"
fi
echo "klvt at 80 x 24: passed"
