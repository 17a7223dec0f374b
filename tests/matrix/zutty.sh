# Zutty 0.14 (an engine of its own, drawn with OpenGL ES compute shaders,
# here in software): answers the colour queries with xterm's colours but
# ignores a set, which klvt tells from the answer to its question after.
. "$here/x11.sh"
window_class=zutty
menu_key=F10
export LIBGL_ALWAYS_SOFTWARE=1
terminal_run() { zutty -geometry 80x25 -e $1; }
terminal_version() { zutty -help 2>&1 | grep Zutty; }

expect colour  refused
expect reset   nothing-to-reset

# klvt-convert --keep (keep.sh): the user's X resources.
keep_config=.Xresources
keep_settings='! mine\nZutty.quiet: true\n'
