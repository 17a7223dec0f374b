#!/bin/sh
# The files klvt-convert writes, loaded by the terminals themselves: kitty,
# alacritty 0.11 (YAML) and xterm (X resources through xrdb) under Xvfb,
# each asked for its sixteen colours with OSC 4, and foot's own check of
# its configuration. Each configuration is made with --into from a file
# that holds a setting of the user's as well.
set -eu
convert=$1
samples=$2
fail() { echo "FAIL: $*"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x_server.sh"
holder=
x_test
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; x_server_end; rm -rf "$dir"' EXIT
cd "$dir"
export LIBGL_ALWAYS_SOFTWARE=1

# Tango, as tango.conf spells it, in ANSI order; the name is one that
# would start a C comment in cpp, which xrdb runs.
sed 's|^## name: .*|## name: Solar /* night|' "$samples/tango.conf" >solar.conf
cat >expected <<'END'
0 2e3436
1 cc0000
2 4e9a06
3 c4a000
4 3465a4
5 75507b
6 06989a
7 d3d7cf
8 555753
9 ef2929
10 8ae234
11 fce94f
12 729fcf
13 ad7fa8
14 34e2e2
15 eeeeec
END
check() { # what, the colours it reported
  [ -s "$2" ] || fail "$1 reported no colours"
  cmp -s "$2" expected || fail "$1 shows: $(tr '\n' ' ' <"$2")"
}

printf 'font_size 11\n' >kitty.conf
"$convert" solar.conf --into kitty.conf
timeout 30 kitty --config "$dir/kitty.conf" sh "$here/osc4_ask.sh" \
  "$dir/kitty.colours" >kitty.log 2>&1 || fail "kitty: $(cat kitty.log)"
check kitty kitty.colours

printf 'font:\n  size: 9.0\ncolors:\n  primary:\n    background: "#101010"\n' \
  >alacritty.yml
"$convert" solar.conf --into alacritty.yml
timeout 30 alacritty --config-file "$dir/alacritty.yml" -e sh \
  "$here/osc4_ask.sh" "$dir/alacritty.colours" >alacritty.log 2>&1 ||
  fail "alacritty: $(cat alacritty.log)"
! grep -q 'ERROR' alacritty.log || fail "alacritty: $(cat alacritty.log)"
check alacritty alacritty.colours

# The X server forgets the resources when its last client leaves: one
# stays connected while xrdb loads them and xterm reads them.
xprop -root -spy >/dev/null 2>&1 &
holder=$!
printf 'XTerm*scrollBar: false\n' >.Xresources
"$convert" solar.conf --into .Xresources
[ "$(xrdb -n .Xresources 2>xrdb.err | grep -c '^\*color')" -eq 16 ] &&
  [ ! -s xrdb.err ] || fail "xrdb -n: $(cat xrdb.err)"
xrdb -merge .Xresources 2>xrdb.err || fail "xrdb: $(cat xrdb.err)"
[ ! -s xrdb.err ] || fail "xrdb said: $(cat xrdb.err)"
[ "$(xrdb -query | grep -c '^\*color')" -eq 16 ] ||
  fail "xrdb kept: $(xrdb -query)"
timeout 30 xterm -e sh "$here/osc4_ask.sh" "$dir/xterm.colours" ||
  fail "xterm did not run"
check xterm xterm.colours

# foot checks its configuration without a display; a colour it cannot
# read fails the check, so the check is no formality.
printf '[main]\nfont=monospace:size=9\n' >foot.ini
"$convert" solar.conf --into foot.ini
foot --check-config -c foot.ini >foot.log 2>&1 || fail "foot: $(cat foot.log)"
! grep -q 'err:\|warn:' foot.log || fail "foot: $(cat foot.log)"
sed 's/^regular1=.*/regular1=#cc0000/' foot.ini >bad.ini
if foot --check-config -c bad.ini >/dev/null 2>&1; then
  fail "foot takes '#cc0000'?"
fi
# The named colours too, from a theme that has them all: foot's check,
# alacritty's reading of its YAML, and xrdb with the macros #included by
# resources that name them.
"$convert" "$samples/tango.xrdb" --to foot >named.ini 2>/dev/null
foot --check-config -c named.ini >named.log 2>&1 ||
  fail "foot, named colours: $(cat named.log)"
! grep -q 'err:\|warn:' named.log || fail "foot: $(cat named.log)"
"$convert" "$samples/tango.xrdb" --to alacritty-yaml >named.yml
timeout 30 alacritty --config-file "$dir/named.yml" -e true >named.log 2>&1 ||
  fail "alacritty, named colours: $(cat named.log)"
! grep -q 'ERROR' named.log || fail "alacritty: $(cat named.log)"
"$convert" "$samples/tango.xrdb" --to xrdb >scheme.xrdb
printf '#include "scheme.xrdb"\n*background: Background_Color\n*cursorColor: Cursor_Color\n' \
  >macros.Xresources
xrdb -n macros.Xresources >macros.out 2>xrdb.err || fail "xrdb: $(cat xrdb.err)"
grep -q '^\*background:.*#000000' macros.out &&
  grep -q '^\*cursorColor:.*#fce94f' macros.out ||
  fail "xrdb made of the macros: $(cat macros.out)"
"$convert" "$samples/tango.xrdb" --to xresources >named.Xresources
[ "$(xrdb -n named.Xresources 2>xrdb.err | grep -c '^\*')" -eq 23 ] &&
  [ ! -s xrdb.err ] || fail "xrdb -n, named colours: $(cat xrdb.err)"
echo "klvt-convert's files in kitty, alacritty, xterm and foot: passed"
