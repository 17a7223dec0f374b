#!/bin/sh
# The desktop's start-up in a pseudo-terminal that answers nothing at all
# (script(1) with no input): the time until the desktop is drawn, which is
# the one bounded wait for the terminal's answers. Ten runs, in ms.
#   bench/klvt_start_silent.sh build/release/klvt
set -eu
klvt=$(readlink -f "${1:-build/release/klvt}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2 3 4 5 6 7 8 9 10; do
  : >"$dir/out"
  start=$(date +%s%N)
  TERM=xterm timeout 5 script -qfec "stty cols 80 rows 25; '$klvt'" /dev/null \
    </dev/null >"$dir/out" 2>&1 &
  pid=$!
  until grep -q 'KALEIDOVANTIS' "$dir/out"; do sleep 0.002; done
  echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$dir/times"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
sort -n "$dir/times" | awk '{ t[NR] = $1 }
  END { printf "desktop drawn in a silent terminal: median %d ms of %d runs (min %d, max %d)\n",
        (t[5] + t[6]) / 2, NR, t[1], t[NR] }'
