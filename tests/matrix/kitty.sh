# kitty 0.26 (OpenGL, drawn in software here): answers the colour queries
# and speaks its keyboard protocol, so F10 stands for a held Alt.
. "$here/x11.sh"
window_class=kitty
menu_key=F10
export LIBGL_ALWAYS_SOFTWARE=1
# A steady cursor: kitty stops blinking after 15 s without keys, so a
# slow run would see a screen before the desktop that never comes again;
# kitty's own first window (640 x 400 dots, 71 x 20 cells at its default
# font), not the one a kitty window had last: smaller than the desktop,
# so klvt waits until the window is made larger.
terminal_run() {
  kitty --config NONE -o remember_window_size=no -o cursor_blink_interval=0 $1
}
terminal_version() { kitty --version; }

expect window  grown
# klvt-convert --keep (keep.sh): the user's file, which the window reads.
keep_config=.config/kitty/kitty.conf
keep_settings='# mine\nfont_size 11\ncursor_blink_interval 0\n'
keep_run() {
  kitty -o remember_window_size=no -o initial_window_width=80c \
    -o initial_window_height=25c $1
}
# --keep writes what --into does: the sixteen, not the background.
keep_background=no
