#!/bin/sh
# The files klvt-convert writes, loaded by the terminals themselves, a
# theme with a background and foreground of its own among them: kitty,
# alacritty 0.11 (YAML) and xterm (X resources through xrdb) under Xvfb,
# each asked for its sixteen colours with OSC 4 and its foreground and
# background with OSC 10 and 11, and foot's own check of its
# configuration. Each configuration is made with --into from a file that
# holds a setting of the user's as well. Then the terminals whose formats
# --to writes (xfce4-terminal, Terminator, LXTerminal, Tilix, and GNOME
# Terminal through dconf), each asked the same; a row whose format
# klvt-convert --help does not list yet skips with a line.
set -eu
convert=$1
samples=$2
fail() { echo "FAIL: $*"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x_server.sh"
. "$here/../support/session_bus.sh"
holder=
x_test
# GNOME Terminal's start brings the document portal, which mounts a
# folder in HOME: it goes with the bus, a moment after, and the folder
# can be removed then.
end_test() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  session_bus_end
  i=0
  while mountpoint -q "$dir/home/.cache/doc" 2>/dev/null && [ $i -lt 50 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  x_server_end
  rm -rf "$dir"
}
trap end_test EXIT
cd "$dir"
export LIBGL_ALWAYS_SOFTWARE=1
# The terminals keep their settings in HOME (and dconf's, which the bus
# starts): a scratch one keeps the user's.
mkdir home
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
session_bus "$dir"

# Tango, as tango.conf spells it, in ANSI order, with a background and a
# foreground of its own; the name is one that would start a C comment in
# cpp, which xrdb runs.
sed 's|^## name: .*|## name: Solar /* night|; /^foreground/d' \
  "$samples/tango.conf" >solar.conf
printf 'background #101820\nforeground #e8d8c8\n' >>solar.conf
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
printf 'foreground e8d8c8\nbackground 101820\n' >expected.named
# Whether the theme's own background and foreground reach a format's
# files: klvt-convert reads them from the theme (a .pl, which keeps none,
# says it leaves them out), and the format keeps them (--to says which
# it leaves out).
themed=
if "$convert" solar.conf --to pl 2>&1 >/dev/null |
  grep -q 'keep no background, foreground'; then
  themed=yes
fi
keeps() { # format, named colour
  [ -n "$themed" ] &&
    ! "$convert" solar.conf --to "$1" 2>&1 >/dev/null |
    grep -q "keep no \(.*, \)\?$2\(,\| colour\)"
}
check() { # what, format, the colours it reported
  [ -s "$3" ] || fail "$1 reported no colours"
  cmp -s "$3" expected || fail "$1 shows: $(tr '\n' ' ' <"$3")"
  if keeps "$2" background && keeps "$2" foreground; then
    cmp -s "$3.named" expected.named ||
      fail "$1 shows the foreground and background: $(tr '\n' ' ' <"$3.named")"
  else
    echo "$1: the theme's background and foreground do not reach $2's files yet: not checked"
  fi
}

printf 'font_size 11\n' >kitty.conf
"$convert" solar.conf --into kitty.conf
timeout 30 kitty --config "$dir/kitty.conf" sh "$here/osc4_ask.sh" \
  "$dir/kitty.colours" >kitty.log 2>&1 || fail "kitty: $(cat kitty.log)"
check kitty kitty kitty.colours

printf 'font:\n  size: 9.0\ncolors:\n  vi_mode_cursor:\n    cursor: "#101010"\n' \
  >alacritty.yml
"$convert" solar.conf --into alacritty.yml
timeout 30 alacritty --config-file "$dir/alacritty.yml" -e sh \
  "$here/osc4_ask.sh" "$dir/alacritty.colours" >alacritty.log 2>&1 ||
  fail "alacritty: $(cat alacritty.log)"
! grep -q 'ERROR' alacritty.log || fail "alacritty: $(cat alacritty.log)"
check alacritty alacritty-yaml alacritty.colours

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
check xterm xresources xterm.colours

# The formats --to writes for the terminals that keep their colours
# elsewhere, each loaded as its terminal takes it.
lists() { "$convert" --help | grep -q "^  $1 .*both ways"; }
ask() { echo "sh $here/osc4_ask.sh $dir/$1.colours"; }
# The sixteen of a palette and its foreground and background, as
# "palette fg bg" for dconf: the sixteen as a GVariant list of strings.
dconf_colours() { # the 16 colours, one a line as #rrggbb, then fg and bg
  sed -n '1,16p' "$1" | sed "s/.*/'&'/" | paste -sd, | sed 's/^/[/; s/$/]/'
}

# xfce4-terminal 1.0 takes the keys of its colour scheme files in its
# terminalrc, which it moves into its settings at its first start.
if ! lists xfce4-terminal; then
  echo "xfce4-terminal: skipped: klvt-convert writes no xfce4-terminal files yet"
else
  "$convert" solar.conf --to xfce4-terminal >solar.theme
  mkdir -p "$XDG_CONFIG_HOME/xfce4/terminal"
  { echo '[Configuration]'; grep -v '^\[Scheme\]\|^Name=' solar.theme; } \
    >"$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
  timeout 30 xfce4-terminal --disable-server -x $(ask xfce4-terminal) \
    >xfce4-terminal.log 2>&1 || fail "xfce4-terminal: $(cat xfce4-terminal.log)"
  check xfce4-terminal xfce4-terminal xfce4-terminal.colours
fi

# Terminator's file is a profile for its config's [profiles], shown with
# --profile.
if ! lists terminator; then
  echo "terminator: skipped: klvt-convert writes no Terminator files yet"
else
  "$convert" solar.conf --to terminator >solar.terminator
  profile=$(sed -n 's/^ *\[\[\(.*\)\]\] *$/\1/p' solar.terminator | head -1)
  [ -n "$profile" ] || fail "terminator: no profile: $(cat solar.terminator)"
  mkdir -p "$XDG_CONFIG_HOME/terminator"
  # klvt-convert writes the profile under its [profiles] section.
  { grep -q '^\[profiles\]' solar.terminator || echo '[profiles]'
    cat solar.terminator; } \
    >"$XDG_CONFIG_HOME/terminator/config"
  timeout 30 terminator --no-dbus -p "$profile" -x $(ask terminator) \
    >terminator.log 2>&1 || fail "terminator: $(cat terminator.log)"
  check terminator terminator terminator.colours
fi

# LXTerminal's lines go into its lxterminal.conf, after the settings
# Debian gives it.
if ! lists lxterminal; then
  echo "lxterminal: skipped: klvt-convert writes no LXTerminal files yet"
else
  "$convert" solar.conf --to lxterminal >solar.lxterminal
  mkdir -p "$XDG_CONFIG_HOME/lxterminal"
  cat /usr/share/lxterminal/lxterminal.conf solar.lxterminal \
    >"$XDG_CONFIG_HOME/lxterminal/lxterminal.conf"
  timeout 30 lxterminal --no-remote -e "$(ask lxterminal)" \
    >lxterminal.log 2>&1 || fail "lxterminal: $(cat lxterminal.log)"
  check lxterminal lxterminal lxterminal.colours
fi

# Tilix and GNOME Terminal keep their profiles' colours in dconf: the
# file's colours go into the default profile with gsettings.
# gsettings_profile SCHEMA:PATH PALETTE FOREGROUND BACKGROUND
gsettings_profile() {
  gsettings set "$1" use-theme-colors false &&
    gsettings set "$1" palette "$2" &&
    { [ -z "$3" ] || gsettings set "$1" foreground-color "$3"; } &&
    { [ -z "$4" ] || gsettings set "$1" background-color "$4"; }
}
if ! lists tilix; then
  echo "tilix: skipped: klvt-convert writes no Tilix schemes yet"
else
  "$convert" solar.conf --to tilix >solar.json
  command -p python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))
print("\n".join(s["palette"]))
print(s.get("foreground-color", ""))
print(s.get("background-color", ""))' solar.json >tilix.wanted ||
    fail "tilix: not JSON: $(cat solar.json)"
  gsettings_profile \
    com.gexperts.Tilix.Profile:/com/gexperts/Tilix/profiles/2b7c4080-0ddd-46c5-8f23-563fd3ba789d/ \
    "$(dconf_colours tilix.wanted)" "$(sed -n 17p tilix.wanted)" \
    "$(sed -n 18p tilix.wanted)" || fail "tilix: gsettings refused it"
  timeout 30 tilix -e "$(ask tilix)" >tilix.log 2>&1 ||
    fail "tilix: $(cat tilix.log)"
  check tilix tilix tilix.colours
fi
# GNOME Terminal's palettes are ptyxis's files: [Palette] with
# Foreground, Background and Color0 to Color15.
if ! lists ptyxis; then
  echo "gnome-terminal: skipped: klvt-convert writes no ptyxis palettes yet"
else
  "$convert" solar.conf --to ptyxis >solar.palette
  key() { sed -n "s/^$1=//p" solar.palette | head -1; }
  n=0
  : >gnome.wanted
  while [ $n -lt 16 ]; do
    key "Color$n" >>gnome.wanted
    n=$((n + 1))
  done
  gsettings_profile \
    org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:b1dcc9dd-5262-4d8d-a863-c897e6d979b9/ \
    "$(dconf_colours gnome.wanted)" "$(key Foreground)" "$(key Background)" ||
    fail "gnome-terminal: gsettings refused it"
  timeout 30 gnome-terminal --wait -- $(ask gnome-terminal) \
    >gnome-terminal.log 2>&1 || fail "gnome-terminal: $(cat gnome-terminal.log)"
  check gnome-terminal ptyxis gnome-terminal.colours
fi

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
echo "klvt-convert's files in the terminals that load them: passed"
