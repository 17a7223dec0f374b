# GNOME Terminal with F10 given to the programs, the way docs/terminal.md
# tells (the test's session bus keeps the setting in the scratch HOME).
. "$here/gnome-terminal.sh"
menu_key=F10
terminal_run() {
  gsettings set org.gnome.Terminal.Legacy.Settings \
    menu-accelerator-enabled false
  gnome-terminal --wait --geometry=80x25 -- $1
}
