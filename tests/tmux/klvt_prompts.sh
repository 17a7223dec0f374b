#!/bin/sh
# Typing at the desktop's prompts in a tmux pane, as the xterm and kitty
# test types them: Save's name with Backspace, Esc at both name prompts,
# Enter Values with a refused value, Backspace and Esc answered no, Load
# of a file made by hand; the files land in the pane's current directory.
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-prompts-$$
dir=$(mktemp -d)
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the pane shows the text $1, for at most ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -J -t prompts 2>/dev/null | grep -q -- "$1"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$1': $(tm capture-pane -p -t prompts 2>&1)"
    sleep 0.1
  done
}
keys() {
  for k in "$@"; do
    tm send-keys -t prompts "$k"
    case $k in
    F10 | Escape) sleep 0.3 ;;
    *) sleep 0.05 ;;
    esac
  done
}
menu() {
  keys F10
  wait_for ' Load '
  keys "$@" Enter
}

# Colour 0 is 10, 20, 30; the file ends there, so the rest read 26.
printf 'hand@\012\024\036' >"$dir/hand.pl"
tm new-session -d -s prompts -x 80 -y 25 -c "$dir" \
  "'$klvt' default; '$klvt'; echo \"exit \$?\"; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
menu Down # Save
wait_for 'Please enter name for palette:'
keys a b c d BSpace BSpace x Enter
wait_for 'Palette: abx '
menu Down
keys z z Escape
menu # Load
wait_for 'Please enter name of palette:'
keys q q Escape
menu Right Down Down # Enter Values
keys 9 9 Enter
sleep 0.3
keys 6 3 Enter 1 BSpace 2 Enter Escape
wait_for 'Do you really want to exit'
keys n '$' F Enter
wait_for 'Value: 15 /  Fh'
menu Down
keys c o l Enter
menu
keys h a n d Enter
wait_for 'Palette: hand '
wait_for 'Value: 10 /  Ah'
keys Escape y
wait_for 'exit 0'

[ "$(ls "$dir" | tr '\n' ' ')" = "abx.pl col.pl hand.pl " ] ||
  fail "files: $(ls "$dir" | tr '\n' ' ')"
# Enter Values gave colour 0 red 63, green 2, blue $F.
[ "$(od -An -v -tx1 -j4 -N3 "$dir/col.pl")" = " 3f 02 0f" ] ||
  fail "col.pl: $(od -An -tx1 "$dir/col.pl")"
[ "$(wc -c <"$dir/abx.pl")" -eq 52 ] || fail "abx.pl: $(od -An -tx1 "$dir/abx.pl")"
echo "klvt prompts in tmux: passed"
