#!/bin/sh
# A desktop that ends without its own way out leaves its message behind:
# a Save that cannot write (a file size limit of nothing) ends with the
# run-time's error line and its number, Ctrl-C with ^C and 255; both are
# still to be read once klvt has left the alternate screen.
pane=words
. "$(dirname "$0")/tmux.sh"

# A write past the limit fails (EFBIG) instead of ending the process.
tm new-session -d -s words -x 80 -y 25 -c "$dir" \
  "trap '' XFSZ; ulimit -f 0; '$klvt'; echo \"exit \$?\"; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t words F10
wait_for ' Load '
tm send-keys -t words Down Enter
wait_for 'Please enter name for palette:'
tm send-keys -t words abc Enter
wait_for '^exit '
screen=$(tm capture-pane -p -J -t words)
code=$(echo "$screen" | sed -n 's/^exit //p')
echo "$screen" | grep -q "^Runtime error $code\.$" ||
  fail "no message for exit $code: $screen"
# A file-size limit is a full disk to the program: a short write.
[ "$code" = 101 ] || fail "exit $code, not 101"
[ -z "$(ls "$dir")" ] || fail "files left: $(ls "$dir")"

# A session of its own on the same server: a server told to end takes a
# moment to go, and a new session asked of it meanwhile is lost with it.
pane=break
tm new-session -d -s break -x 80 -y 25 -c "$dir" \
  "'$klvt'; echo \"exit \$?\"; sleep 60"
wait_for 'KALEIDOVANTIS VGA V1.2'
tm send-keys -t break C-c Down
wait_for '^exit 255$'
tm capture-pane -p -J -t break | grep -q '^\^C$' ||
  fail "no ^C: $(tm capture-pane -p -t break)"
echo "klvt last words: passed"
