# mlterm 3.9.
. "$here/x11.sh"
window_class=mlterm
menu_key=F10
terminal_run() { mlterm -g 80x25 -e $1; }
terminal_version() { mlterm --version 2>&1; }

expect status  answered
expect colour  seen
expect reset   seen     pending "klvt-convert --reset sends OSC 104 without a colour number, which mlterm 3.9 ignores (it acts on 104 ; n)"
expect text    intact   pending "the line after klvt-convert --reset does not show: mlterm swallows what follows an OSC 104 ended by ESC \\"
expect desktop drawn
expect menu    opens
expect save    written
expect exit    restored
