# xterm 379: answers the colour queries itself; F10 and Alt with any key
# are Alt.
. "$here/x11.sh"
window_class=xterm
menu_key=F10
terminal_run() { xterm -geometry 80x25 -e $1; }
terminal_version() { xterm -version; }

keep_config=.Xresources
keep_settings='! mine\nXTerm*scrollBar: false\nXTerm*saveLines: 500\n'
