#!/bin/sh
# klvt-convert in xterm under Xvfb: xterm reports all sixteen colours, so
# --capture after --apply gives the applied palette's 6-bit levels, and
# after --reset a capture gives xterm's own colours again. --capture --to
# writes them in another format, xterm's own at its own 8 bits, with the
# named colours xterm reports; where klvt-convert's kitty format keeps
# named colours, a theme's are set by --apply, reported back and reset.
# --keep without a file keeps what xterm shows, in the X resources of the
# terminal it finds itself in, and inside tmux and GNU screen finds the
# xterm they run in.
set -eu
convert=$1
samples=$2
fail() { echo "FAIL: $*"; exit 1; }

here=$(dirname "$0")
. "$here/../support/x_server.sh"
dir=$(mktemp -d)
trap 'x_server_end; rm -rf "$dir"' EXIT
x_server "$dir"
cd "$dir"
# Tango with named colours, each at levels the 6-bit DAC keeps exactly.
{
  cat "$samples/tango.conf"
  printf 'background #102030\nforeground #e7d3c3\ncursor #41c330\n'
  printf 'selection_background #4151a2\nselection_foreground #f3f3f3\n'
} >named.conf
named=
if "$convert" named.conf --to kitty 2>/dev/null | grep -q '^background #102030'; then
  named=yes
fi
mkdir home
xterm -geometry 80x25 -e sh -c "
  '$convert' --capture 'xterm own' --to setvtrgb >own.vtrgb 2>own.err
  '$convert' --capture before 2>before.err
  '$convert' --apply '$samples/tango.conf'
  '$convert' --capture during 2>during.err
  '$convert' --capture during --to pl >during-to.pl 2>during-to.err
  HOME='$dir/home' '$convert' --keep 2>keep.err
  '$convert' --reset
  '$convert' --capture before2 2>after.err
  if [ -n '$named' ]; then
    '$convert' --apply named.conf
    '$convert' --capture named --to kitty >named.kitty 2>named.err
    '$convert' --reset
    '$convert' --capture back --to kitty >back.kitty 2>back.err
  fi
  : >done" &
xterm=$!
i=0
until [ -e done ]; do
  i=$((i + 1))
  [ $i -lt 150 ] || fail "xterm did not finish"
  sleep 0.1
done
wait "$xterm" || true

# Tango in PC order, 6-bit: 2e3436 -> 11 13 13, 3465a4 -> 13 25 41, ...
printf 'during@\013\015\015\015\031\051\023\046\001\001\046\046\063\000\000\035\024\036\061\050\000\064\065\063\025\025\024\034\047\063\042\070\015\015\070\070\073\012\012\053\037\052\077\072\023\073\073\073' >expected.pl
cmp during.pl expected.pl || fail "captured: $(od -An -tu1 during.pl)"
for e in before.err during.err after.err; do
  [ ! -s $e ] || fail "xterm reports every colour: $(cat $e)"
done
# After the names, the same colours as before --apply.
tail -c 48 before.pl >before.colours
tail -c 48 before2.pl >after.colours
cmp before.colours after.colours ||
  fail "--reset: $(od -An -tu1 before.pl before2.pl)"
if tail -c 48 during.pl | cmp -s - before.colours; then
  fail "xterm's own colours are Tango's?"
fi
cmp during-to.pl during.pl || fail "--capture --to pl: $(od -An -tu1 during-to.pl)"

# xterm's own colours as its XTerm-col.ad names them (red3 cd0000, blue2
# 0000ee, gray90 e5e5e5, gray50 7f7f7f, rgb:5c/5c/ff), in 8 bits: no
# 6-bit level gives cd or 5c. xterm reports its foreground, background,
# cursor and selection colours too, which setvtrgb files have no room for.
cat >expected.vtrgb <<'END'
0,205,0,205,0,205,0,229,127,255,0,255,92,255,0,255
0,0,205,205,0,0,205,229,127,0,255,255,92,0,255,255
0,0,0,0,238,205,205,229,127,0,0,0,255,255,255,255
END
cmp own.vtrgb expected.vtrgb || fail "xterm's own: $(cat own.vtrgb own.err)"
grep -qx 'klvt-convert: setvtrgb files keep no background, foreground, cursor, selection background, selection foreground colours: left out' \
  own.err || fail "xterm's named colours: $(cat own.err)"

if [ -z "$named" ]; then
  echo "skipped: klvt-convert's kitty format keeps no background yet, so a theme's named colours are not set and asked back"
else
  for line in 'background #102030' 'foreground #e7d3c3' 'cursor #41c330' \
    'selection_background #4151a2' 'selection_foreground #f3f3f3'; do
    grep -qx "$line" named.kitty || fail "--apply named.conf: no $line: $(cat named.kitty named.err)"
  done
  # xterm's own again: black on white.
  grep -qx 'background #ffffff' back.kitty &&
    grep -qx 'foreground #000000' back.kitty ||
    fail "--reset left: $(cat back.kitty back.err)"
fi
# Tango's red as the DAC holds it: cc -> 51 -> cf.
grep -q '^\*color1: #cf0000$' home/.Xresources &&
  grep -q 'kept for xterm' keep.err ||
  fail "--keep: $(cat keep.err home/.Xresources)"
# In tmux and GNU screen, each run by an xterm of its own.
for multiplexer in tmux screen; do
  command -v $multiplexer >/dev/null || {
    echo "skipped: --keep in $multiplexer ($multiplexer is not installed)"
    continue
  }
  keep="HOME='$dir/$multiplexer' '$convert' '$samples/abc.pl' --keep \
    2>$multiplexer.err; : >$multiplexer.done"
  mkdir $multiplexer
  case $multiplexer in
  tmux) timeout 30 xterm -e tmux -S "$dir/tmux.sock" -f /dev/null new-session "$keep" ;;
  screen) timeout 30 xterm -e screen -S klvt-keep sh -c "$keep" ;;
  esac
  [ -e $multiplexer.done ] || fail "--keep in $multiplexer did not end"
  grep -q 'kept for xterm' $multiplexer.err &&
    grep -q '^\*color4: #0000aa$' $multiplexer/.Xresources ||
    fail "--keep in $multiplexer: $(cat $multiplexer.err)"
done
echo "klvt-convert in xterm: passed"
