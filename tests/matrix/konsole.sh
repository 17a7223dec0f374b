# Konsole 22.12 (Qt on X11): answers the colour queries with its
# profile's colours.
. "$here/x11.sh"
window_class=konsole
menu_key=F10
export QT_QPA_PLATFORM=xcb
terminal_run() {
  konsole --nofork -p TerminalColumns=80 -p TerminalRows=25 -e $1
}
terminal_version() { konsole --version; }
