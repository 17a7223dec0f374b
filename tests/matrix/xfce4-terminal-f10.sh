# xfce4-terminal with F10 given to the programs, the way docs/terminal.md
# tells.
. "$here/xfce4-terminal.sh"
menu_key=F10
terminal_run() {
  mkdir -p "$XDG_CONFIG_HOME/xfce4/terminal"
  printf '[Configuration]\nShortcutsNoMenukey=TRUE\n' \
    >"$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
  xfce4-terminal --disable-server --geometry=80x25 -x $1
}
