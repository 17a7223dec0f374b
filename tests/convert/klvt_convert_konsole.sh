#!/bin/sh
# klvt-convert in Konsole under Xvfb: Konsole takes colours as a colour
# scheme, whose [Background] and [Foreground] are the theme's own after
# --apply (where klvt-convert's kitty format reads a theme's), and its
# profile's (Breeze's 35,38,39 and 252,252,252) after --reset; --capture
# reports the scheme's two with the sixteen.
set -eu
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
convert=$1
samples=$2
fail() { echo "FAIL: $*"; exit 1; }
command -v konsole >/dev/null || { echo "skipped: no konsole"; exit 77; }

here=$(dirname "$0")
. "$here/../support/x_server.sh"
x_test
export XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config"
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$dir"
# Tango with a background and foreground of its own, at levels the 6-bit
# DAC keeps: 16,32,48 and 231,211,195.
{
  cat "$samples/tango.conf"
  printf 'background #102030\nforeground #e7d3c3\n'
} >named.conf
named=
if "$convert" named.conf --to kitty 2>/dev/null | grep -q '^background #102030'; then
  named=yes
fi
cat >steps <<END
cd '$dir'
'$convert' --capture own --to setvtrgb >own.vtrgb 2>own.err
if [ -n '$named' ]; then
  '$convert' --apply named.conf 2>apply.err; echo \$? >apply.rc
  cat data/konsole/*.colorscheme >applied.scheme
  '$convert' --capture named --to kitty >named.kitty 2>named.err
  '$convert' --reset 2>reset.err; echo \$? >reset.rc
  ls -t data/konsole/*.colorscheme | head -1 | xargs cat >reset.scheme
fi
: >done
END
timeout 60 dbus-run-session -- konsole --nofork --hide-menubar \
  --hide-tabbar -e sh "$dir/steps" >konsole.log 2>&1 &
terminal_pid=$!
i=0
until [ -e done ]; do
  i=$((i + 1))
  [ $i -lt 400 ] || fail "Konsole did not finish: $(cat konsole.log)"
  kill -0 "$terminal_pid" 2>/dev/null || [ -e done ] ||
    { echo "skipped: Konsole did not start: $(tail -1 konsole.log)"; exit 77; }
  sleep 0.1
done

grep -q 'keep no background, foreground' own.err ||
  fail "--capture in Konsole reports no background and foreground: $(cat own.err)"
if [ -z "$named" ]; then
  echo "skipped: klvt-convert's kitty format keeps no background yet, so --apply's are not checked"
  echo "klvt-convert in Konsole: passed"
  exit 0
fi
[ "$(cat apply.rc)" = 0 ] || fail "--apply: $(cat apply.err)"
# The scheme's entry of a section: "Color=r,g,b".
entry() { sed -n "/^\[$1\]/,/^\[/s/^Color=//p" "$2" | head -1; }
[ "$(entry Background applied.scheme)" = 16,32,48 ] &&
  [ "$(entry Foreground applied.scheme)" = 231,211,195 ] ||
  fail "--apply gave Konsole: $(cat applied.scheme)"
grep -qx 'background #102030' named.kitty &&
  grep -qx 'foreground #e7d3c3' named.kitty ||
  fail "--capture after --apply: $(cat named.kitty named.err)"
[ "$(cat reset.rc)" = 0 ] || fail "--reset: $(cat reset.err)"
[ "$(entry Background reset.scheme)" = 35,38,39 ] &&
  [ "$(entry Foreground reset.scheme)" = 252,252,252 ] ||
  fail "--reset gave Konsole: $(cat reset.scheme)"
echo "klvt-convert in Konsole: passed"
