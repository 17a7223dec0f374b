# xfce4-terminal 1.0 (Xfce 4.18), a VTE terminal, run without its server
# (one process a window). F10 opens its menu bar; Alt with an arrow
# reaches klvt.
. "$here/x11.sh"
window_class=xfce4-terminal
menu_key=alt+Down
terminal_run() {
  xfce4-terminal --disable-server --geometry=80x25 -x $1
}
terminal_version() { xfce4-terminal --version; }

expect f10     terminal-menu

# klvt-convert --keep (keep.sh): the user's terminalrc.
keep_config=.config/xfce4/terminal/terminalrc
keep_settings='[Configuration]\nMiscMenubarDefault=FALSE\nScrollingBar=TERMINAL_SCROLLBAR_NONE\n'
# Its running windows take the kept palette.
keep_follows=yes
