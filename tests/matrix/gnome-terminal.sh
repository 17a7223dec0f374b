# GNOME Terminal 3.46, the VTE engine's own terminal, its server started
# by the test's session bus. F10 opens its menu bar; Alt with an arrow
# reaches klvt.
. "$here/x11.sh"
window_class=gnome-terminal
menu_key=alt+Down
terminal_run() {
  gnome-terminal --wait --geometry=80x25 -- $1
}
terminal_version() { gnome-terminal --version; }

expect f10     terminal-menu
