# st 0.9 (Debian's stterm).
. "$here/x11.sh"
window_class=st-256color
menu_key=F10
terminal_run() { stterm -g 80x25 -e $1; }
terminal_version() { stterm -v 2>&1; }
