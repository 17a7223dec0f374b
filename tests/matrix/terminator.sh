# Terminator 2.1 (VTE, Python), without the title bar it draws red over a
# focused terminal. Its geometry is in pixels: 740 x 580 holds 80 x 26 in
# its default font.
. "$here/x11.sh"
window_class=terminator
menu_key=F10
terminal_run() {
  mkdir -p "$XDG_CONFIG_HOME/terminator"
  printf '[profiles]\n  [[default]]\n    show_titlebar = False\n' \
    >"$XDG_CONFIG_HOME/terminator/config"
  terminator --no-dbus --geometry=740x580 -x $1
}
terminal_version() { terminator --version; }

# klvt-convert --keep (keep.sh): the user's file, without the title bar
# as above.
keep_config=.config/terminator/config
keep_settings='[global_config]\n  suppress_multiple_term_dialog = True\n[profiles]\n  [[default]]\n    show_titlebar = False\n'
keep_run() { terminator --no-dbus --geometry=740x580 -x $1; }
