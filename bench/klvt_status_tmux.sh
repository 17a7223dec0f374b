#!/bin/sh
# Times "klvt status" in a tmux pane, which answers the colour queries
# itself: the median wall time of 20 runs, in milliseconds.
#   bench/klvt_status_tmux.sh build/release/klvt
. "$(dirname "$0")/tmux.sh"

tm new-session -d -s bench -x 80 -y 25 "sh -c '
  \"$klvt\" 4 63 20 0
  for i in \$(seq 20); do
    start=\$(date +%s%N)
    \"$klvt\" status >/dev/null 2>&1
    echo \$(( (\$(date +%s%N) - start) / 1000 )) >>\"$dir/times\"
  done
  touch \"$dir/done\"; sleep 60'"
i=0
until [ -e "$dir/done" ]; do
  i=$((i + 1))
  [ $i -lt 300 ] || { echo "bench: the runs did not finish"; exit 1; }
  sleep 0.1
done
sort -n "$dir/times" | awk '{ t[NR] = $1 }
  END { printf "klvt status in tmux: median %.1f ms of %d runs (min %.1f, max %.1f)\n",
        (t[10] + t[11]) / 2000, NR, t[1] / 1000, t[NR] / 1000 }'
