#!/bin/sh
# klvt's command line in real terminals: a colour set in a tmux pane is
# read back from that pane's palette by "status"; GNU screen, the Linux
# console, a terminal that answers nothing, a background job and no
# terminal at all each give the VGA defaults, say so, and cost no more
# than the reply time-out.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-test-$$
dir=$(mktemp -d)
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  for allow in on off; do
    timeout 10 tmux -L "inner-$$-$allow" kill-server 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the pane shows the text, for at most ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -t klvt | grep -q "$1"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$1' in the pane: $(tm capture-pane -p -t klvt)"
    sleep 0.1
  done
}

tm new-session -d -s klvt -x 80 -y 25 \
  "'$klvt' 4 63 20 0; '$klvt' status; echo \"exit \$?\"; sleep 60"
wait_for '^exit '
pane=$(tm capture-pane -p -t klvt)
echo "$pane" | grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' ||
  fail "colour 4 not read back: $pane"
echo "$pane" | grep -q '^Color  1:  Red:  0 Green:  0 Blue: 42$' ||
  fail "colour 1 should show the VGA default: $pane"
echo "$pane" | grep -q '^KALEIDOVANTIS VGA V1.2$' || fail "no title: $pane"
echo "$pane" | grep -q '^exit 0$' || fail "exit code: $pane"
echo "$pane" | grep -q 'did not report colours 0-3, 5-15; showing the VGA' ||
  fail "no line about the unreported colours: $pane"

# tmux in the pane: a colour set in the inner tmux reaches the outer one
# (here the terminal outside) where the inner allows passthrough, and only
# the inner pane where it does not. (tmux 3.3a passes nothing through
# while a new pane waits for its first drawing: klvt starts once the inner
# tmux has drawn its status line, as a user sees it before typing.)
for allow in on off; do
  echo "set -g allow-passthrough $allow" >"$dir/inner.conf"
  tm new-session -d -s "nested-$allow" -x 80 -y 25 \
    "'$klvt' default; env -u TMUX tmux -L inner-$$-$allow -f '$dir/inner.conf' \
     new-session \"until [ -e '$dir/go-$allow' ]; do sleep 0.01; done; \
     '$klvt' 4 63 20 0; '$klvt' status >'$dir/inner-$allow'\"; \
     '$klvt' status; echo \"exit \$?\"; sleep 60"
  i=0
  until tm capture-pane -p -t "nested-$allow" | grep -q '^\[0\] 0:'; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no inner tmux: $(tm capture-pane -p -t "nested-$allow")"
    sleep 0.1
  done
  : >"$dir/go-$allow"
  i=0
  until tm capture-pane -p -t "nested-$allow" | grep -q '^exit '; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "nested tmux: $(tm capture-pane -p -t "nested-$allow")"
    sleep 0.1
  done
  grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0$' "$dir/inner-$allow" ||
    fail "the inner pane's colour, passthrough $allow: $(cat "$dir/inner-$allow")"
  outer=$(tm capture-pane -p -t "nested-$allow" | grep '^Color  4:')
  if [ $allow = on ]; then
    [ "$outer" = 'Color  4:  Red: 63 Green: 20 Blue:  0' ] ||
      fail "passthrough on: the outer colour is $outer"
  else
    [ "$outer" = 'Color  4:  Red: 42 Green:  0 Blue:  0' ] ||
      fail "passthrough off: the outer colour is $outer"
  fi
done

# GNU screen in the pane: it answers no colour query, and it passes a
# colour on to the pane only inside its pass-through wrapper.
tm new-session -d -s screen -x 80 -y 25 \
  "'$klvt' default; screen -c /dev/null sh -c \"'$klvt' 2 10 20 30; \
   '$klvt' status >'$dir/screen' 2>&1\"; '$klvt' status; echo \"exit \$?\"; \
   sleep 60"
i=0
until tm capture-pane -p -t screen | grep -q '^exit '; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "screen: $(tm capture-pane -p -t screen)"
  sleep 0.1
done
tm capture-pane -p -t screen | grep -q '^Color  2:  Red: 10 Green: 20 Blue: 30$' ||
  fail "the colour set in screen did not reach the pane: $(tm capture-pane -p -t screen)"
grep -q '^Color  2:  Red:  0 Green: 42 Blue:  0$' "$dir/screen" ||
  fail "status in screen shows the VGA default: $(cat "$dir/screen")"
grep -q 'did not report colours 0-15' "$dir/screen" ||
  fail "status in screen says so: $(cat "$dir/screen")"

# A pseudo-terminal that nobody answers: script(1) with no input.
start=$(date +%s%N)
TERM=xterm timeout 5 script -qec "'$klvt' status" /dev/null </dev/null >"$dir/silent" ||
  fail "status under a silent terminal exited $?"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$ms" -lt 1000 ] || fail "status under a silent terminal took $ms ms"
grep -q '^Color 12:  Red: 63 Green: 21 Blue: 21' "$dir/silent" ||
  fail "silent terminal: $(cat "$dir/silent")"
grep -q 'did not report colours 0-15; showing the VGA defaults' \
  "$dir/silent" || fail "silent terminal, no clear line: $(cat "$dir/silent")"
if grep -q "$(printf '\033')\]4;[0-9]*;?" "$dir/silent"; then :; else
  fail "no colour queries were sent to the terminal"
fi

# The Linux console: its own palette sequence, and no queries at all.
TERM=linux timeout 5 script -qec "'$klvt' 4 63 20 0; '$klvt' status" /dev/null \
  </dev/null >"$dir/linux" || fail "Linux console: exit $?"
grep -q "$(printf '\033')\]P1ff5100" "$dir/linux" ||
  fail "Linux console set: $(od -c "$dir/linux" | head)"
if grep -q "$(printf '\033')\]4;" "$dir/linux"; then
  fail "OSC 4 sent to the Linux console"
fi
grep -q 'the Linux console cannot report its colours' "$dir/linux" ||
  fail "Linux console status: $(cat "$dir/linux")"

# A background job: touching the terminal's settings would stop it.
tm new-session -d -s background -x 80 -y 25 \
  "set -m; '$klvt' status >'$dir/bg' 2>&1 & wait; echo \"exit \$?\" >>'$dir/bg'"
i=0
until grep -q '^exit ' "$dir/bg" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "a background status did not end: $(cat "$dir/bg")"
  sleep 0.1
done
grep -q '^exit 0$' "$dir/bg" || fail "background: $(cat "$dir/bg")"
grep -q 'a background job cannot ask the terminal' "$dir/bg" ||
  fail "background: $(cat "$dir/bg")"

# No controlling terminal at all.
timeout 5 setsid "$klvt" status </dev/null >"$dir/none" 2>"$dir/none.err" ||
  fail "status without a terminal exited $?"
[ "$(grep -c '^Color ' "$dir/none")" -eq 16 ] || fail "no tty: $(cat "$dir/none")"
grep -q 'no terminal to ask' "$dir/none.err" || fail "no tty: $(cat "$dir/none.err")"

# Setting a colour with no terminal to set it in fails and says so.
for command in "4 63 20 0" default; do
  code=0
  timeout 5 setsid "$klvt" $command </dev/null >"$dir/none" 2>"$dir/none.err" ||
    code=$?
  [ "$code" -eq 1 ] || fail "'$command' without a terminal exited $code"
  grep -q '^klvt: there is no terminal to set colours in; nothing was set$' \
    "$dir/none.err" || fail "no tty, $command: $(cat "$dir/none.err")"
done
timeout 5 setsid "$klvt" '?' </dev/null >"$dir/none" 2>"$dir/none.err" ||
  fail "the usage text without a terminal exited $?"
[ ! -s "$dir/none.err" ] || fail "usage without a terminal: $(cat "$dir/none.err")"

# Output that cannot be written (a full disk) is a failure, and says why.
# (A /dev/full that was removed, and made a plain file by the next write
# to it, takes anything.)
[ -c /dev/full ] || fail "/dev/full is no device on this machine"
for command in status '?'; do
  code=0
  timeout 5 setsid "$klvt" "$command" </dev/null >/dev/full 2>"$dir/full.err" ||
    code=$?
  [ "$code" -eq 1 ] || fail "'$command' >/dev/full exited $code"
  grep -q '^klvt: cannot write the output: No space left on device$' \
    "$dir/full.err" || fail "'$command' >/dev/full: $(cat "$dir/full.err")"
done

# TERM=dumb: no escapes, and the colour is not set.
code=0
TERM=dumb timeout 5 script -qfec "'$klvt' 4 63 20 0; echo exit \$?" /dev/null \
  </dev/null >"$dir/dumb" 2>&1 || code=$?
grep -q 'klvt: the terminal (TERM is dumb) takes no colour sequences; nothing was set' \
  "$dir/dumb" || fail "TERM=dumb: $(cat "$dir/dumb")"
grep -q '^exit 1' "$dir/dumb" || fail "TERM=dumb exit: $(cat "$dir/dumb")"
if grep -q "$(printf '\033')" "$dir/dumb"; then
  fail "TERM=dumb: escapes sent: $(od -c "$dir/dumb" | head)"
fi

echo "klvt command line in tmux: passed (silent terminal: $ms ms)"
