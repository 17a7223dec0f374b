#!/bin/sh
# klvt in Konsole under Xvfb. Konsole answers colour queries with its
# profile's colours and ignores OSC 4 sets; klvt gives it a colour scheme
# instead. A cell drawn in ANSI red before klvt starts turns to each colour
# set (red 63 0 0, then green 0 63 0, then the VGA's dark red 42 0 0 of
# "default"), read from screenshots; status reports the colour set; and
# --reset gives the profile's red back (Konsole's own 178 24 24).
set -eu
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
klvt=$1
convert=$(dirname "$klvt")/klvt-convert
fail() { echo "FAIL: $*"; exit 1; }

here=$(dirname "$0")
samples=$(cd "$here/../convert/samples" && pwd)
. "$here/../support/x_server.sh"
x_test
# Konsole's schemes and settings go to the test's own folders.
export XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config"
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Each step waits for the test to have looked at the window.
cat >"$dir/steps" <<EOF
cd '$dir'
step() { : >"\$1"; until [ -e "\$1.seen" ]; do sleep 0.01; done; }
printf '\033[H\033[2J\033[41m          \033[0m\n'
step profile
'$klvt' 4 63 0 0 2>set.err; echo \$? >set.rc
step red
'$klvt' status >status 2>status.err
'$klvt' 4 0 63 0 2>set2.err; echo \$? >set2.rc
step green
'$klvt' default 2>default.err; echo \$? >default.rc
step default
if [ -x '$convert' ]; then
  '$convert' --reset 2>reset.err; echo \$? >reset.rc
fi
step reset
: >desktop.start
'$klvt' 2>desktop.err; echo \$? >desktop.rc
step desktop
# Where klvt does not know it is in Konsole it sends OSC 4, which Konsole
# ignores, and the colour asked back is not the one set.
plain='env -u KONSOLE_VERSION -u KONSOLE_DBUS_SESSION'
\$plain '$klvt' 4 63 0 0 2>plain.err; echo \$? >plain.rc
if [ -x '$convert' ]; then
  \$plain '$convert' --apply '$samples/tango.conf' 2>apply.err
  echo \$? >apply.rc
fi
: >plain.desktop
\$plain '$klvt' 2>plain.desktop.err; echo \$? >plain.desktop.rc
# An xterm started from Konsole inherits its variables, and is no Konsole.
cat data/konsole/*.colorscheme >schemes.before
xterm -e sh -c "'$klvt' 4 10 20 30; '$klvt' status >xterm.status 2>&1"
cat data/konsole/*.colorscheme >schemes.after
step plain
sleep 60
EOF
timeout 80 dbus-run-session -- konsole --nofork --hide-menubar \
  --hide-tabbar -e sh "$dir/steps" >"$dir/konsole.log" 2>&1 &
terminal_pid=$!

# The colour of the cell drawn in ANSI red, once step $1 is reached.
red_cell() {
  i=0
  until [ -e "$dir/$1" ]; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "no step $1 within thirty seconds: $(cat "$dir/konsole.log")"
    sleep 0.1
  done
  # Konsole draws a change on its next frame.
  sleep 0.5
  window=$(timeout 10 xdotool search --onlyvisible --class konsole | head -1)
  timeout 10 import -window "$window" "$dir/$1.png" ||
    fail "no screenshot of step $1"
  : >"$dir/$1.seen"
}

# Find the red cell once, in the profile's colours: below the tool bar,
# the first pixel in Breeze's red.
pixel() { convert "$dir/$1.png" -format "%[pixel:p{$2}]" info:; }
red_cell profile
place=
for y in 6 12 20 28 36 44 52 60 68; do
  for x in 10 20 30; do
    if [ "$(pixel profile "$x,$y")" = 'srgb(237,21,21)' ]; then
      place="$x,$y"
      break 2
    fi
  done
done
[ -n "$place" ] || fail "no cell in Breeze's red (237 21 21) in the window"

red_cell red
[ "$(cat "$dir/set.rc")" = 0 ] || fail "set: $(cat "$dir/set.rc") $(cat "$dir/set.err")"
[ "$(pixel red "$place")" = 'srgb(255,0,0)' ] ||
  fail "63 0 0 shows as $(pixel red "$place")"

# status runs after the red step is seen; it has ended once the green
# step is reached.
red_cell green
grep -q '^Color  4:  Red: 63 Green:  0 Blue:  0$' "$dir/status" ||
  fail "status: $(cat "$dir/status")"
[ ! -s "$dir/status.err" ] || fail "status: $(cat "$dir/status.err")"
[ "$(cat "$dir/set2.rc")" = 0 ] || fail "second set: $(cat "$dir/set2.err")"
[ "$(pixel green "$place")" = 'srgb(0,255,0)' ] ||
  fail "0 63 0 shows as $(pixel green "$place")"

red_cell default
[ "$(cat "$dir/default.rc")" = 0 ] || fail "default: $(cat "$dir/default.err")"
[ "$(pixel default "$place")" = 'srgb(170,0,0)' ] ||
  fail "default shows $(pixel default "$place")"

red_cell reset
if [ -x "$convert" ]; then
  [ "$(cat "$dir/reset.rc")" = 0 ] || fail "reset: $(cat "$dir/reset.err")"
  [ "$(pixel reset "$place")" = 'srgb(237,21,21)' ] ||
    fail "--reset shows $(pixel reset "$place")"
fi
# The desktop: colour 4 (Down four times), its red bar (Tab) down to 0,
# then Esc y.
i=0
until [ -e "$dir/desktop.start" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the desktop did not start"
  sleep 0.1
done
sleep 2
timeout 10 xdotool mousemove --window "$window" 100 100 || fail "xdotool mousemove"
for k in Down Down Down Down Tab Left Left Left Left Left Left Left Left \
  Left Left Left Left Left Left Left Left Escape y; do
  timeout 10 xdotool key --clearmodifiers "$k" || fail "xdotool key $k"
  sleep 0.1
done
red_cell desktop
[ "$(cat "$dir/desktop.rc")" = 0 ] || fail "desktop exit $(cat "$dir/desktop.rc")"
[ ! -s "$dir/desktop.err" ] || fail "desktop: $(cat "$dir/desktop.err")"
[ "$(pixel desktop "$place")" = 'srgb(0,20,20)' ] ||
  fail "after the desktop the cell shows $(pixel desktop "$place")"
# The desktop told nothing, and says so once as it ends.
i=0
until [ -e "$dir/plain.desktop" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the plain desktop did not start"
  sleep 0.1
done
[ "$(cat "$dir/plain.rc")" = 1 ] || fail "a set Konsole ignored exited $(cat "$dir/plain.rc")"
[ "$(cat "$dir/plain.err")" = 'klvt: this terminal does not let programs change its colours' ] ||
  fail "a set Konsole ignored: $(cat "$dir/plain.err")"
if [ -x "$convert" ]; then
  [ "$(cat "$dir/apply.rc")" != 0 ] || fail "--apply that Konsole ignored claimed success"
  grep -q 'this terminal does not let programs change its colours' "$dir/apply.err" ||
    fail "--apply: $(cat "$dir/apply.err")"
fi
sleep 2
for k in Down Tab Right Right Escape y; do
  timeout 10 xdotool key --clearmodifiers "$k" || fail "xdotool key $k"
  sleep 0.1
done
red_cell plain
[ "$(cat "$dir/plain.desktop.rc")" = 0 ] || fail "plain desktop exit $(cat "$dir/plain.desktop.rc")"
[ "$(cat "$dir/plain.desktop.err")" = 'klvt: this terminal does not let programs change its colours' ] ||
  fail "the plain desktop: $(cat "$dir/plain.desktop.err")"
grep -q '^Color  4:  Red: 10 Green: 20 Blue: 30$' "$dir/xterm.status" ||
  fail "the xterm started from Konsole: $(cat "$dir/xterm.status")"
cmp -s "$dir/schemes.before" "$dir/schemes.after" ||
  fail "the xterm started from Konsole changed Konsole's schemes"
echo "Konsole: colours set through its colour schemes, seen in the window"
