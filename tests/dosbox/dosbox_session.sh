# Sourced by the DOSBox tests: a scratch folder ($dir, with drive C: in
# $dir/c), an X server of the test's own, DOSBox 0.74 (machine=vgaonly)
# in it with C: mounted, and the tools to wait, type, take screenshots and
# compare them with klvt-run's pictures. The caller sets $limit, the
# seconds the whole test may take, before it sources this file; both
# servers have time limits just above it, so nothing outlives a test that
# is killed from outside.
for tool in Xvfb dosbox xdotool import convert identify od awk cmp timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

dir=$(mktemp -d)
xvfb=
dosbox=
last=
cleanup() {
  [ -z "$dosbox" ] || kill "$dosbox" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  if [ -n "$last" ] && [ -f "$last" ]; then
    keep=${TMPDIR:-/tmp}/klvt-dosbox-failure.png
    cp "$last" "$keep" && echo "the last screenshot: $keep"
  fi
  exit 1
}

deadline=$(($(date +%s) + limit))
in_time() { [ "$(date +%s)" -lt "$deadline" ]; }

# wait_for WHAT SECONDS CONDITION: polls CONDITION ten times a second.
wait_for() {
  tries=$(($2 * 10))
  until eval "$3"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] && in_time || fail "no $1 after $2 s"
    sleep 0.1
  done
}

# --- the X server and DOSBox ---------------------------------------------
timeout $((limit + 8)) Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp \
  3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
wait_for "X display" 10 '[ -s "$dir/display" ]'
DISPLAY=:$(cat "$dir/display")
export DISPLAY
wait_for "answer from the X server" 10 \
  'timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1'

mkdir "$dir/c"
cat >"$dir/dosbox.conf" <<EOF
[sdl]
fullscreen=false
output=surface
usescancodes=false
[dosbox]
machine=vgaonly
memsize=16
[render]
frameskip=0
aspect=false
scaler=none
[cpu]
core=normal
cycles=fixed 50000
[mixer]
nosound=true
[sblaster]
sbtype=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[midi]
mpu401=none
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
[autoexec]
@echo off
mount c "$dir/c" >nul
c:
cls
EOF
start_dosbox() {
  HOME=$dir SDL_AUDIODRIVER=dummy timeout $((limit + 5)) \
    dosbox -conf "$dir/dosbox.conf" >"$dir/dosbox.log" 2>&1 &
  dosbox=$!
}
# Now and then SDL cannot open a display that has just come up, and DOSBox
# ends at once ("Can't init SDL"); it is started again then, twice at most.
window=
starts=1
dosbox_window() {
  window=$(timeout 2 xdotool search --class dosbox 2>/dev/null | head -1)
  [ -n "$window" ] && return 0
  kill -0 "$dosbox" 2>/dev/null && return 1
  [ "$starts" -lt 3 ] ||
    fail "DOSBox ended: $(grep -i error "$dir/dosbox.log" | head -3)"
  starts=$((starts + 1))
  echo "DOSBox ended at once ($(grep -i error "$dir/dosbox.log" | head -1)); again"
  start_dosbox
  return 1
}
# dosbox_up: starts DOSBox, once the caller has put its files on C:.
dosbox_up() {
  start_dosbox
  wait_for "DOSBox window" 20 dosbox_window
  # Without a window manager the keyboard goes to the window under the
  # pointer.
  timeout 5 xdotool mousemove --window "$window" 360 200
}

# --- screenshots ---------------------------------------------------------
shots=0
shoot() {
  shots=$((shots + 1))
  last=$dir/shot$shots.png
  timeout 5 import -window "$window" "$last" 2>/dev/null || return 1
  # Text mode with nine-dot cells; DOSBox opens its window smaller first.
  [ "$(identify -format '%wx%h' "$last")" = 720x400 ]
}

# The whole rows in 5-6-5 against klvt-run's PNG of the modelled screen:
# DOSBox draws DAC value v as v << 2 in 5-6-5 colour, so both pictures
# keep only the top five bits of red and blue and six of green.
# Arguments: EXPECTED-PNG ROWS.
in_565() {
  convert "$1" -crop "720x$2+0+0" +repage -channel R,B -evaluate And 63736 \
    -channel G -evaluate And 64764 +channel -depth 8 "rgb:$3"
}
pixels_match() {
  in_565 "$last" $(($2 * 16)) "$dir/seen.rgb" &&
    in_565 "$1" $(($2 * 16)) "$dir/expected.rgb" || { echo "no picture"; return 1; }
  at=$(cmp -l "$dir/seen.rgb" "$dir/expected.rgb" 2>&1 | awk '{ print $1; exit }')
  [ -z "$at" ] && return 0
  at=$(((at - 1) / 3))
  echo "dot $((at % 720)),$((at / 720)) differs from the model"
  return 1
}

# screen_shows WHAT CHECK [ARGUMENTS...]: takes screenshots until CHECK
# holds for the last one; WHAT names the step when it never does, with
# CHECK's reason.
screen_shows() {
  what=$1
  shift
  tries=50
  until shoot && why=$("$@"); do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] && in_time || fail "$what: $why"
    sleep 0.2
  done
}

# --- the keyboard --------------------------------------------------------
type_line() {
  timeout 5 xdotool type --delay 20 "$1"
  timeout 5 xdotool key Return
}

# An Alt held a moment (0.3 s, or the seconds given), as a person presses
# it: the program reads it as a state.
alt() {
  timeout 5 xdotool keydown Alt_L
  sleep "${1:-0.3}"
  timeout 5 xdotool keyup Alt_L
}

# A cleared screen: below the first two rows, one colour, whatever the
# DAC holds for it (the gray of the last dot); with INK, some other colour
# in the first two rows, where the DOS prompt is.
cleared() {
  shoot && convert "$last" -colorspace gray -depth 8 gray:- |
    od -An -v -tu1 -w720 |
    awk -v ink="${1:-}" '{ row[NR] = $0 }
      END { split(row[NR], last, " "); b = last[720]
            for (y = 33; y <= NR; y++) {
              n = split(row[y], dots, " ")
              for (x = 1; x <= n; x++) if (dots[x] != b) exit 1 }
            if (ink == "") exit 0
            for (y = 1; y <= 32; y++) {
              n = split(row[y], dots, " ")
              for (x = 1; x <= n; x++) if (dots[x] != b) exit 0 }
            exit 1 }'
}
prompt_alone() { cleared ink; }
