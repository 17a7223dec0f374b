# sakura 3.8, a VTE terminal with no menu bar; F10 reaches klvt.
. "$here/x11.sh"
window_class=sakura
menu_key=F10
terminal_run() { sakura --columns 80 --rows 25 -x "$1"; }
terminal_version() { sakura --version 2>&1; }
