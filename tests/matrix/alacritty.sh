# Alacritty 0.11 (OpenGL, drawn in software here): answers the colour
# queries; no keyboard protocol yet, so F10 is Alt.
. "$here/x11.sh"
window_class=Alacritty
menu_key=F10
export LIBGL_ALWAYS_SOFTWARE=1
terminal_run() {
  alacritty --config-file /dev/null -o window.dimensions.columns=80 \
    -o window.dimensions.lines=25 -e $1
}
terminal_version() { alacritty --version; }

# klvt-convert --keep (keep.sh): the user's file, which the window reads.
keep_config=.config/alacritty/alacritty.yml
keep_settings='# mine\nfont:\n  size: 9.0\n'
keep_run() {
  alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=25 \
    -e $1
}
# --keep writes what --into does: the sixteen, not the background.
keep_background=no
# Its running windows take the kept palette.
keep_follows=yes
