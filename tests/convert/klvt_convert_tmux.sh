#!/bin/sh
# klvt-convert in a tmux pane: --apply sets the pane's palette, --capture
# reads it back into a .pl (tmux 3.3a answers only for colours the pane
# has set, and never for 8 to 15), and --reset clears the pane's palette
# again, so that the pane reports nothing, as before; the same for a
# theme's foreground, background and cursor.
set -eu
convert=$1
samples=$2
socket=klvt-convert-$$
dir=$(mktemp -d)
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

tm new-session -d -s convert -x 80 -y 25 "cd '$dir' && {
  '$convert' --capture before 2>before.err; echo \$? >before.rc
  '$convert' --apply '$samples/tango.conf'; echo \$? >apply.rc
  '$convert' --capture during 2>during.err; echo \$? >during.rc
  '$convert' --reset; echo \$? >reset.rc
  '$convert' --capture after 2>after.err; echo \$? >after.rc
  : >done; sleep 60; }"
i=0
until [ -e "$dir/done" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the pane did not finish: $(tm capture-pane -p -t convert)"
  sleep 0.1
done
cd "$dir"

[ "$(cat before.rc)" = 1 ] && [ ! -e before.pl ] ||
  fail "a pane with no colours set reports none: $(cat before.rc before.err)"
grep -q 'reported none of its colours' before.err || fail "$(cat before.err)"
[ "$(cat apply.rc)" = 0 ] || fail "apply exit $(cat apply.rc)"
[ "$(cat during.rc)" = 0 ] || fail "capture exit $(cat during.rc)"
# Tango's colours 0-7 in PC order as 6-bit levels (2e3436 -> 11 13 13, ...),
# then the VGA defaults for 8-15, which tmux does not report.
printf 'during@\013\015\015\015\031\051\023\046\001\001\046\046\063\000\000\035\024\036\061\050\000\064\065\063\025\025\025\025\025\077\025\077\025\025\077\077\077\025\025\077\025\077\077\077\025\077\077\077' >expected.pl
cmp during.pl expected.pl || fail "captured: $(od -An -tu1 during.pl)"
grep -q 'did not report colours 8-15; during.pl holds the VGA defaults' \
  during.err || fail "unreported colours: $(cat during.err)"
[ "$(cat reset.rc)" = 0 ] || fail "reset exit $(cat reset.rc)"
[ "$(cat after.rc)" = 1 ] && [ ! -e after.pl ] ||
  fail "after --reset the pane has no colours set: $(cat after.rc after.err)"

# A theme's named colours set the pane's own (tmux 3.3a reports its
# foreground, background and cursor once set, not the selection), where
# klvt-convert's kitty format reads a theme's; --reset clears them too.
{
  cat "$samples/tango.conf"
  printf 'background #102030\nforeground #e7d3c3\ncursor #41c330\n'
} >named.conf
if ! "$convert" named.conf --to kitty 2>/dev/null | grep -q '^background'; then
  echo "skipped: klvt-convert's kitty format keeps no background yet, so the pane's named colours are not checked"
  echo "klvt-convert in tmux: passed"
  exit 0
fi
tm kill-server 2>/dev/null || true
rm -f done
tm new-session -d -s named -x 80 -y 25 "cd '$dir' && {
  '$convert' --apply named.conf
  '$convert' --capture named --to kitty >named.kitty 2>named.err
  '$convert' --reset
  '$convert' --capture cleared --to kitty >cleared.kitty 2>cleared.err
  : >done; sleep 60; }"
i=0
until [ -e done ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "the named pane did not finish"
  sleep 0.1
done
for line in 'background #102030' 'foreground #e7d3c3' 'cursor #41c330'; do
  grep -qx "$line" named.kitty || fail "no $line: $(cat named.kitty named.err)"
done
[ ! -s cleared.kitty ] && grep -q 'reported none of its colours' cleared.err ||
  fail "after --reset: $(cat cleared.kitty cleared.err)"
echo "klvt-convert in tmux: passed"
