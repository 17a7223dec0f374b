#!/bin/sh
# klvt-convert --reset in a terminal under Xvfb gives the terminal's own
# colours back and leaves what follows alone. mlterm takes a bare OSC 104
# as the start of text and swallows the output after it, and st resets
# nothing on it: each colour goes back on its own OSC 104. Both have red3
# (205 0 0, 51 in the DAC's six bits) for red.
#   klvt_reset.sh KLVT TERMINAL   (mlterm or st)
set -eu
export LC_ALL=C.UTF-8
klvt=$1
terminal=$2
convert=$(dirname "$klvt")/klvt-convert
fail() { echo "FAIL: $terminal: $*"; exit 1; }
if [ ! -x "$convert" ]; then
  echo "skipped: klvt-convert is not built"
  exit 77
fi

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test

cp "$here/../support/cursor_report.sh" "$dir/cursor"
cat >"$dir/steps" <<EOF
cd '$dir'
'$klvt' 4 63 20 0
'$klvt' status >set 2>&1
printf '\033[H\033[2J'; '$convert' --reset 2>reset.err; echo \$? >reset.rc
printf 'abc'
sh cursor >reset.cursor
'$klvt' status >after 2>&1
: >done
sleep 60
EOF
case $terminal in
  st) command=stterm ;;
  *) command=$terminal ;;
esac
$command -e sh "$dir/steps" >"$dir/terminal.log" 2>&1 &
terminal_pid=$!
i=0
until [ -e "$dir/done" ]; do
  i=$((i + 1))
  [ $i -lt 200 ] || fail "the steps did not end: $(cat "$dir/terminal.log")"
  sleep 0.1
done
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/set" ||
  fail "the set: $(cat "$dir/set")"
[ "$(cat "$dir/reset.rc")" = 0 ] || fail "--reset: $(cat "$dir/reset.err")"
[ "$(cat "$dir/reset.cursor")" = '033[1;4R' ] ||
  fail "the text after --reset went astray: the cursor is at $(cat "$dir/reset.cursor")"
grep -q '^Color  4:  Red: 51 Green:  0 Blue:  0$' "$dir/after" ||
  fail "red3 is not back: $(cat "$dir/after")"
echo "$terminal: --reset gives red3 back, and the text after it shows"
