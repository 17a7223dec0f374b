# LXTerminal 0.4, a VTE terminal, its window in a process of its own. F10
# opens its menu bar; Alt with an arrow reaches klvt.
. "$here/x11.sh"
window_class=lxterminal
menu_key=alt+Down
terminal_run() { lxterminal --no-remote --geometry=80x25 -e "$1"; }
terminal_version() { lxterminal --version; }

expect f10     terminal-menu

# klvt-convert --keep (keep.sh): the user's lxterminal.conf.
keep_config=.config/lxterminal/lxterminal.conf
keep_settings='[general]\nfontname=Monospace 10\nhidescrollbar=true\n'
