# LXTerminal with F10 given to the programs, the way docs/terminal.md
# tells.
. "$here/lxterminal.sh"
menu_key=F10
terminal_run() {
  mkdir -p "$XDG_CONFIG_HOME/lxterminal"
  printf '[general]\ndisablef10=true\n' \
    >"$XDG_CONFIG_HOME/lxterminal/lxterminal.conf"
  lxterminal --no-remote --geometry=80x25 -e "$1"
}
