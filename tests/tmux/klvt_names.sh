#!/bin/sh
# Palette names beyond ASCII: ü typed in the terminal (UTF-8) reaches the
# program as the code page 437 byte 81h; Save writes the file "ü.pl"
# (UTF-8 on disk) with the byte 81h as the name inside it, as the format
# has it, and Load of ü reads that file back. A file saved under the
# bytes themselves (by an earlier klvt) is still found.
pane=names
. "$(dirname "$0")/tmux.sh"

# Colour 0 red 63 in a file whose name on disk is the byte 82h (é).
printf 'old@\077\000\000' >"$dir/$(printf '\202').pl"
tm new-session -d -s names -x 80 -y 25 -c "$dir" \
  "'$klvt' default; '$klvt'; echo \"exit \$?\"; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t names F10
wait_for ' Load '
tm send-keys -t names Down Enter
wait_for 'Please enter name for palette:'
tm send-keys -t names 'ü' Enter
wait_for 'Palette       Color' # the menu bar is back: saved
[ -f "$dir/ü.pl" ] || fail "no ü.pl: $(ls "$dir" | od -c | head -3)"
[ "$(head -c 2 "$dir/ü.pl" | od -An -tx1 | tr -d ' ')" = 8140 ] ||
  fail "the name in ü.pl: $(od -An -tx1 "$dir/ü.pl" | head -1)"
[ "$(wc -c <"$dir/ü.pl")" -eq 50 ] || fail "ü.pl is $(wc -c <"$dir/ü.pl") bytes"

# Red of colour 0 to 4, then Load ü puts the saved 0 back.
tm send-keys -t names Tab Right
wait_for 'Value:  4 /  4h'
tm send-keys -t names F10
wait_for ' Load '
tm send-keys -t names Enter
wait_for 'Please enter name of palette:'
tm send-keys -t names 'ü' Enter
wait_for 'Edit: Palette'
if tm capture-pane -p -t names | grep -q 'Value:  4 /  4h\|File Error'; then
  fail "Load of ü: $(tm capture-pane -p -t names | grep 'Value\|Error')"
fi

tm send-keys -t names F10
wait_for ' Load '
tm send-keys -t names Enter
wait_for 'Please enter name of palette:'
tm send-keys -t names 'é' Enter
wait_for 'Palette: old '
wait_for 'Value: 63 / 3Fh'
tm send-keys -t names Escape
wait_for 'Do you really want to exit'
tm send-keys -t names y
wait_for '^exit 0$'
echo "klvt names: passed"
