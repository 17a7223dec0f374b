# Konsole 22.12 (Qt on X11): answers the colour queries with its
# profile's colours.
. "$here/x11.sh"
window_class=konsole
menu_key=F10
export QT_QPA_PLATFORM=xcb
terminal_run() {
  konsole --nofork -p TerminalColumns=80 -p TerminalRows=25 -e $1
}
terminal_version() { konsole --version; }

# klvt-convert --keep (keep.sh): the user's konsolerc.
keep_config=.config/konsolerc
keep_settings='[General]\nConfigVersion=1\n\n[MainWindow]\nMenuBar=Disabled\n'
# Konsole 22.12 answers OSC 4 with its built-in colours, not the scheme's
# it shows (seen: the blocks in the kept colours, the answers Konsole's).
keep_osc4=no
