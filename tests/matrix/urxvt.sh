# rxvt-unicode 9.30: answers the colour queries, each answer ended by a
# lone ESC.
. "$here/x11.sh"
window_class=URxvt
menu_key=F10
terminal_run() { urxvt -geometry 80x25 -e $1; }
terminal_version() { urxvt -help 2>&1; }

# urxvt 9.30 has no OSC 104: the colours klvt set stay after --reset.
expect reset   stays
# urxvt 9.30 takes OSC 12 but has no OSC 112 and answers no OSC 12 query:
# its cursor keeps the colour klvt gave it last (the cursor outline, 34
# dots, is all that differs).
expect exit    restored pending the cursor keeps the colour klvt gave it, no OSC 112

# klvt-convert --keep (keep.sh): the user's X resources.
keep_config=.Xresources
keep_settings='! mine\nURxvt*scrollBar: false\n'
