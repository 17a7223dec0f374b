# The X11 half of a terminal's part: an X server and a session bus of the
# test's own, keys typed into the terminal's window with xdotool,
# screenshots of that window with ImageMagick's import. The terminal's part
# sets window_class and defines terminal_run COMMAND, which runs the
# terminal in the foreground.
. "$here/../support/x_server.sh"
. "$here/../support/session_bus.sh"
# The bus after the server: the services it starts (gnome-terminal's)
# take their display from it.
terminal_services() {
  x_server "$dir"
  session_bus "$dir"
}
terminal_start() {
  terminal_services
  terminal_run "$1" &
  terminal_pid=$!
}
# The window is up and has the pointer, which gives it the keyboard.
# A terminal that ends before its window shows cannot run here (no GL,
# say): skipped, with its last words.
x11_ready() {
  window=
  within 'window=$(timeout 5 xdotool search --onlyvisible \
    --class "$window_class" 2>/dev/null | tail -1)
    [ -n "$window" ] || ! kill -0 "$terminal_pid" 2>/dev/null' 30
  [ -n "$window" ] || kill -0 "$terminal_pid" 2>/dev/null ||
    skip "it ended at start: $(tail -1 "$dir/terminal.log")"
  [ -n "$window" ] && timeout 10 xdotool mousemove --window "$window" 40 40
}
terminal_ready() { x11_ready; }
# The windows on show: a terminal's own menu is one more.
terminal_windows() {
  timeout 10 xdotool search --onlyvisible --maxdepth 1 --name '' | wc -l
}
terminal_key() { timeout 10 xdotool key --clearmodifiers "$1"; }
# The window made as large as the screen, as a user would make it, and
# back to the size it had.
terminal_grow() {
  grown_from=$(timeout 10 xdotool getwindowgeometry --shell "$window" |
    sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd' ' -)
  timeout 10 xdotool windowsize --sync "$window" 100% 100%
}
# shellcheck disable=SC2086
terminal_shrink() { timeout 10 xdotool windowsize --sync "$window" $grown_from; }
terminal_shot() { timeout 10 import -window "$window" "$1"; }
# The terminal and its X server; a terminal part that ends more first
# calls this after.
x11_end() {
  end_terminal
  session_bus_end
  x_server_end
}
terminal_end() { x11_end; }
