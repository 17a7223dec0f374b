# GNU screen 4.9 inside xterm: no alternate screen by default, no colour
# answers; it passes the colours klvt wraps for it on to xterm.
. "$here/x11.sh"
window_class=xterm
menu_key=F10
session=klvt-matrix-$$
terminal_run() { xterm -geometry 80x25 -e screen -c /dev/null -S "$session" $1; }
terminal_version() { screen -v 2>&1; }
terminal_end() {
  timeout 10 screen -S "$session" -X quit >/dev/null 2>&1 || true
  x11_end
}

expect status  note
expect exit    cleared
