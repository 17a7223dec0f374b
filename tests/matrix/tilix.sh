# Tilix 1.9 (VTE). The pointer rests inside the terminal: over the header
# bar a tooltip comes and goes in the screenshots.
. "$here/x11.sh"
window_class=tilix
menu_key=F10
terminal_run() { tilix --geometry=80x25 -e "$1"; }
terminal_version() { tilix --version 2>/dev/null | grep -i 'tilix version'; }
terminal_ready() {
  x11_ready && timeout 10 xdotool mousemove --window "$window" 400 400
}

# klvt-convert --keep (keep.sh): the default profile, in dconf.
keep_config=dconf
keep_schema=com.gexperts.Tilix.Profile:/com/gexperts/Tilix/profiles/2b7c4080-0ddd-46c5-8f23-563fd3ba789d/
keep_setting="terminal-bell 'icon'"
# Its running windows take the kept palette.
keep_follows=yes
