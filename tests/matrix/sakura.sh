# sakura 3.8, a VTE terminal with no menu bar; F10 reaches klvt.
. "$here/x11.sh"
window_class=sakura
menu_key=F10
terminal_run() { sakura --columns 80 --rows 25 -x "$1"; }
terminal_version() { sakura --version 2>&1; }

# klvt-convert --keep (keep.sh): the user's sakura.conf. sakura keeps no
# sixteen colours of the user's, only one of its own palettes by name.
keep_config=.config/sakura/sakura.conf
keep_settings='[sakura]\nscrollbar=false\n'
keep_sixteen=no
