# rxvt-unicode 9.30: answers the colour queries, each answer ended by a
# lone ESC.
. "$here/x11.sh"
window_class=URxvt
menu_key=F10
terminal_run() { urxvt -geometry 80x25 -e $1; }
terminal_version() { urxvt -help 2>&1; }

# urxvt 9.30 has no OSC 104: the colours klvt set stay after --reset.
expect reset   stays

# klvt-convert --keep (keep.sh): the user's X resources.
keep_config=.Xresources
keep_settings='! mine\nURxvt*scrollBar: false\n'
