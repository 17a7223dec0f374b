#!/bin/sh
# Palette files in a real terminal: klvt in a tmux pane whose current
# directory is a fresh folder; Save writes abc.pl there (the sixteen
# standard colours after "klvt default", the same bytes as on DOS), Load
# reads a file made by hand from there, and no temporary file stays.
pane=files
. "$(dirname "$0")/tmux.sh"

# Red 63 for colour 0, the rest as the file ends: 26 each.
printf 'handmade@\077\000\000' >"$dir/xyz.pl"
tm new-session -d -s files -x 80 -y 25 -c "$dir" \
  "'$klvt' default; '$klvt'; echo \"exit \$?\"; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t files F10
wait_for ' Load '
tm send-keys -t files Down Enter
wait_for 'Please enter name for palette:'
tm send-keys -t files abc Enter
wait_for 'Palette: abc '
printf 'abc@\0\0\0\0\0\52\0\52\0\0\52\52\52\0\0\52\0\52\52\25\0\52\52\52' \
  >"$dir/expected"
printf '\25\25\25\25\25\77\25\77\25\25\77\77\77\25\25\77\25\77\77\77\25' \
  >>"$dir/expected"
printf '\77\77\77' >>"$dir/expected"
cmp "$dir/expected" "$dir/abc.pl" || fail "abc.pl: $(od -An -tx1 "$dir/abc.pl")"

tm send-keys -t files F10
wait_for ' Load '
tm send-keys -t files Enter
wait_for 'Please enter name of palette:'
tm send-keys -t files xyz Enter
wait_for 'Palette: handmade'
wait_for 'Value: 63 / 3Fh'
tm send-keys -t files Escape
wait_for 'Do you really want to exit'
tm send-keys -t files y
wait_for 'exit 0'
rm "$dir/expected"
[ "$(ls "$dir" | sort | tr '\n' ' ')" = "abc.pl xyz.pl " ] ||
  fail "files left: $(ls "$dir")"
echo "klvt files: passed"
