#!/bin/sh
# DOSBox's host CPU while KLVT.COM's desktop waits for keys, against the
# same DOSBox idling at the DOS prompt: DOSBox 0.74 under Xvfb, the share of
# one core that the dosbox process takes over ten seconds (user + system
# time from /proc), after five seconds to settle.
# Usage: bench/dosbox_idle_cpu.sh [KLVT.COM], default build/test/KLVT.COM.
set -eu
com=${1:-build/test/KLVT.COM}
dir=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" \
  2>/dev/null &
xvfb=$!
until [ -s "$dir/display" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$dir/display")
mkdir "$dir/c"
cp "$com" "$dir/c/KLVT.COM"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# share COMMAND: percent of one core that DOSBox takes while COMMAND runs
# (nothing: the prompt).
share() {
  cat >"$dir/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=vgaonly
[cpu]
core=normal
cycles=fixed 50000
[mixer]
nosound=true
[autoexec]
mount c "$dir/c" >nul
c:
$1
CONF
  HOME=$dir SDL_AUDIODRIVER=dummy dosbox -conf "$dir/dosbox.conf" \
    >/dev/null 2>&1 &
  pid=$!
  sleep 5
  before=$(ticks "$pid")
  sleep 10
  after=$(ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  echo $(((after - before) * 100 / (10 * hz)))
}

printf 'DOSBox at the DOS prompt          %4d %% of a core\n' "$(share "")"
printf 'DOSBox with the KLVT desktop idle %4d %% of a core\n' "$(share KLVT)"
