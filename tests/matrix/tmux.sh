# tmux 3.3a inside xterm's default window of 80 x 24, with its status
# line: a pane of 80 x 23. tmux answers colour queries only for colours the pane has
# set, and recolours the pane's cells itself.
. "$here/x11.sh"
window_class=xterm
menu_key=F10
socket=klvt-matrix-$$
# The clock on the right of the status line would make two looks of the
# same screen a minute apart differ.
terminal_run() {
  echo 'set -g status-right ""' >"$dir/tmux.conf"
  xterm -geometry 80x24 -e tmux -L "$socket" -f "$dir/tmux.conf" new-session "$1"
}
terminal_version() { tmux -V; }
terminal_end() {
  timeout 10 tmux -L "$socket" kill-server 2>/dev/null || true
  x11_end
}

expect status  note
