# GNOME Terminal 3.46, the VTE engine's own terminal, its server started
# by the test's session bus. F10 opens its menu bar; Alt with an arrow
# reaches klvt.
. "$here/x11.sh"
window_class=gnome-terminal
menu_key=alt+Down
terminal_run() {
  gnome-terminal --wait --geometry=80x25 -- $1
}
terminal_version() { gnome-terminal --version; }

expect f10     terminal-menu

# klvt-convert --keep (keep.sh): the default profile, in dconf.
keep_config=dconf
keep_schema=org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:b1dcc9dd-5262-4d8d-a863-c897e6d979b9/
keep_setting='audible-bell false'
# Its running windows take the kept palette.
keep_follows=yes
