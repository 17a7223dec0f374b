#!/bin/sh
# The desktop in a tmux pane: the time until it is drawn (capture-pane
# polled every 10 ms, so a rough figure), bytes klvt writes to the terminal
# per keystroke (read with pipe-pane), and the CPU it takes while it waits
# for keys (from /proc/PID/stat over two seconds).
#   bench/klvt_desktop_tmux.sh build/release/klvt
. "$(dirname "$0")/tmux.sh"

tm new-session -d -s bench -x 80 -y 25 \
  "'$klvt' default; date +%s%N >'$dir/t0'; '$klvt'; sleep 60"
i=0
until tm capture-pane -p -t bench | grep -q 'KALEIDOVANTIS VGA V1.2'; do
  i=$((i + 1))
  [ $i -lt 1000 ] || { echo "bench: the desktop did not come up"; exit 1; }
  sleep 0.01
done
echo "start: drawn within $(( ($(date +%s%N) - $(cat "$dir/t0")) / 1000000 )) ms"
pid=$(pgrep -P "$(tm display -p -t bench '#{pane_pid}')" -x klvt)

# Sends the keys one at a time and waits until the output has settled.
bytes_for() { # label, keys...
  label=$1
  shift
  : >"$dir/out"
  tm pipe-pane -t bench -o "cat >>'$dir/out'"
  sleep 0.2
  for k in "$@"; do
    tm send-keys -t bench "$k"
    sleep 0.05
  done
  sleep 0.3
  tm pipe-pane -t bench
  n=$(wc -c <"$dir/out")
  echo "$label: $n bytes for $# keys, $((n / $#)) bytes per key"
}

bytes_for "chooser Down/Up" Down Down Down Down Down Up Up Up Up Up
tm send-keys -t bench Tab
sleep 0.2
bytes_for "bar editor Right/Left" Right Right Right Right Right Left Left Left Left Left
tm send-keys -t bench Tab
sleep 0.2

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep 0.5
before=$(ticks)
sleep 2
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle: $((after - before)) clock ticks of CPU in 2 s (1 tick = $((1000 / hz)) ms)"
