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
