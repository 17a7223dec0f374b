#!/bin/sh
# An idle desktop costs no CPU: klvt in a tmux pane is left waiting for
# keys in the chooser, in an open menu and at the exit question, and for
# a window too small to grow, two seconds each, and the user and system time the kernel counted for it
# (/proc/PID/stat) must stay under a fifth of the time that passed. A
# desktop that blocks on input takes next to none; a busy loop, all of it.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-idle-$$
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the pane (${pane:-idle}) shows the text $1, for at most
# ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -t "${pane:-idle}" 2>/dev/null | grep -q -- "$1"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$1': $(tm capture-pane -p -t "${pane:-idle}" 2>&1)"
    sleep 0.1
  done
}

tm new-session -d -s idle -x 80 -y 25 "'$klvt'; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
pid=$(pgrep -P "$(tm display -p -t idle '#{pane_pid}')" -x klvt) ||
  fail "no klvt in the pane"
hz=$(getconf CLK_TCK)
ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ms() { awk -v hz="$hz" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$pid/stat"; }
report=""
# Lets klvt wait for two seconds; the share of them it ran must stay
# below 20 %.
idle() { # what it waits in
  start=$(ms)
  before=$(cpu_ms)
  sleep 2
  used=$(($(cpu_ms) - before))
  passed=$(($(ms) - start))
  [ $((used * 5)) -lt "$passed" ] ||
    fail "klvt used $used ms of CPU in $passed ms, waiting in $1"
  report="$report $1 $used ms/$passed ms;"
}
idle "the chooser"
tm send-keys -t idle F10
wait_for ' Load '
idle "a menu"
tm send-keys -t idle Escape
i=0
while tm capture-pane -p -t idle | grep -q ' Load '; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "Esc did not close the menu"
  sleep 0.1
done
tm send-keys -t idle Escape
wait_for 'Do you really want to exit'
idle "the exit question"
tm send-keys -t idle y
i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the desktop did not end"
  sleep 0.1
done

# Started in a pane too small, klvt waits for it to grow.
tm new-session -d -s small -x 70 -y 20 "'$klvt'; sleep 60"
pane=small wait_for 'klvt needs a terminal of at least 80 x 21'
pid=$(pgrep -P "$(tm display -p -t small '#{pane_pid}')" -x klvt) ||
  fail "no klvt in the small pane"
idle "a window too small"
tm resize-window -t small -x 80 -y 25
pane=small wait_for 'KALEIDOVANTIS VGA V1.2'
echo "klvt idle in tmux: passed (CPU:$report bound 20 %)"
