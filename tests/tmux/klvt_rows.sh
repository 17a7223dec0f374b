#!/bin/sh
# The desktop in a terminal of 80 x 24, the default size of most: it
# opens and shows rows 1 to 24 cell for cell as a terminal of 80 x 25
# does, in the chooser, the help screen and the test screen (row 25 holds
# only the frame's bottom edge). One of 80 x 21 (tmux's pane in an xterm of
# 80 x 22, say) shows rows 1 to 21, and rows 2 to 22 on the help screen,
# whose last line is on row 22. A smaller one waits, saying so, until it
# is made larger, or Esc gives up. Outside a multiplexer klvt asks for a
# 25th row with xterm's window request and, where the window grew, gives
# its old size back at the end.
pane=tall
. "$(dirname "$0")/tmux.sh"

# Rows 1 to $2 of pane $1, colours and all.
rows() { tm capture-pane -p -e -t "$1" | head -n "$2"; }
# Rows $2 to $3 of pane $1.
band() { tm capture-pane -p -e -t "$1" -S $(($2 - 1)) -E $(($3 - 1)); }
# The same keys to all panes, then the same screen in all, the rows each
# shows.
both() {
  for p in tall short least; do
    tm send-keys -t $p "$@"
  done
}
# The panes of 25 and 24 rows show $1, and then all show the same rows,
# once all are drawn; the pane of 21 rows the band from row ${2:-1}.
same() {
  for p in tall short; do pane=$p wait_for "$1"; done
  first=${2:-1}
  i=0
  until rows tall 24 >"$dir/tall" && rows short 24 >"$dir/short" &&
    band tall "$first" $((first + 20)) >"$dir/band" &&
    rows least 21 >"$dir/least" &&
    cmp -s "$dir/tall" "$dir/short" && cmp -s "$dir/band" "$dir/least"; do
    i=$((i + 1))
    [ $i -lt 20 ] ||
      fail "$1: rows differ: $(diff "$dir/tall" "$dir/short" | head -6)" \
        "$(diff "$dir/band" "$dir/least" | head -6)"
    sleep 0.1
  done
}

tm new-session -d -s tall -x 80 -y 25 "'$klvt'; echo \"exit \$?\"; sleep 60"
tm new-session -d -s short -x 80 -y 24 "'$klvt'; echo \"exit \$?\"; sleep 60"
tm new-session -d -s least -x 80 -y 21 "'$klvt'; echo \"exit \$?\"; sleep 60"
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
same 'SPECIAL KEYS:' 2
pane=least wait_for 'without any extension!'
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

# 80 x 23, as tmux leaves an xterm of 80 x 24 with its status line: the
# desktop opens.
tm new-session -d -s status -x 80 -y 23 "'$klvt'; echo \"exit \$?\"; sleep 60"
pane=status wait_for 'Edit: Palette'
tm send-keys -t status Escape
pane=status wait_for 'Do you really want to exit'
tm send-keys -t status y
pane=status wait_for '^exit 0$'
# Smaller: the message and how to make it larger; it opens once the pane
# is large enough, or Esc gives up.
for size in "79 24" "80 20"; do
  set -- $size
  tm new-session -d -s small$1$2 -x "$1" -y "$2" \
    "'$klvt'; echo \"exit \$?\"; sleep 60"
  pane=small$1$2 wait_for "at least 80 x 21; this one is $1 x $2"
  pane=small$1$2 wait_for "tmux's prefix key and z zoom the pane; Esc gives up."
done
tm resize-window -t small7924 -x 80
pane=small7924 wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t small7924 Escape
pane=small7924 wait_for 'Do you really want to exit'
tm send-keys -t small7924 y
pane=small7924 wait_for '^exit 0$'
tm send-keys -t small8020 Escape
pane=small8020 wait_for '^exit 1$'
pane=small8020 wait_for 'klvt needs a terminal of at least 80 x 21; this one is 80 x 20'
# Not typed at (its input a file): no wait.
tm new-session -d -s piped -x 80 -y 20 \
  "'$klvt' </dev/null; echo \"exit \$?\"; sleep 60"
pane=piped wait_for '^exit 1$'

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
