#!/bin/sh
# Typing at the desktop's prompts in a tmux pane, as the xterm and kitty
# test types them: Save's name with Backspace, Esc at both name prompts,
# Enter Values with a refused value, Backspace and Esc answered no, Load
# of a file made by hand; the files land in the pane's current directory.
pane=prompts
. "$(dirname "$0")/tmux.sh"
# What the pane shows: text, colours and the cursor.
seen() {
  tm capture-pane -p -e -t prompts
  tm display -p -t prompts '#{cursor_x} #{cursor_y} #{cursor_flag}'
}
# Sends the keys one by one, each once klvt has drawn what the one before
# did (an Esc draws only once its time-out has passed).
keys() {
  for k in "$@"; do
    before=$(seen)
    tm send-keys -t prompts "$k"
    i=0
    while [ "$(seen)" = "$before" ]; do
      i=$((i + 1))
      [ $i -lt 1000 ] || fail "$k changed nothing: $before"
      sleep 0.01
    done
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
