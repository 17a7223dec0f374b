# mlterm 3.9.
. "$here/x11.sh"
window_class=mlterm
menu_key=F10
terminal_run() { mlterm -g 80x25 -e $1; }
terminal_version() { mlterm --version 2>&1; }

# klvt-convert --keep (keep.sh): the user's ~/.mlterm/main.
keep_config=.mlterm/main
keep_settings='# mine\nscrollbar_mode=none\n'
