# QTerminal 1.2 (Qt on X11, the qtermwidget engine): neither answers the
# colour queries nor changes its colours. Its window opens at 58 x 15
# here, so it is made larger before klvt starts, with a fixed-width font.
. "$here/x11.sh"
window_class=qterminal
menu_key=F10
export QT_QPA_PLATFORM=xcb
terminal_run() {
  mkdir -p "$XDG_CONFIG_HOME/qterminal.org"
  printf '[General]\nfontFamily=DejaVu Sans Mono\nfontSize=10\n' \
    >"$XDG_CONFIG_HOME/qterminal.org/qterminal.ini"
  qterminal -e "$1"
}
terminal_version() { qterminal --version; }
terminal_ready() {
  x11_ready && timeout 10 xdotool windowsize --sync "$window" 700 600
}

expect status  note
# qterminal ignores the set, and answers no query that could show it: klvt
# cannot tell, so it exits 0 as for any terminal that does not answer.
expect colour  unseen
expect reset   nothing-to-reset

# klvt-convert --keep (keep.sh): the settings above as the user's own.
keep_config=.config/qterminal.org/qterminal.ini
keep_settings='[General]\nfontFamily=DejaVu Sans Mono\nfontSize=10\n'
keep_run() { qterminal -e "$1"; }
