# QTerminal 1.2 (Qt on X11, the qtermwidget engine): neither answers the
# colour queries nor changes its colours. As it opens, with its own
# settings (the font "Monospace", Noto Sans Mono here), its window is
# 58 x 15: klvt waits until it is made larger.
. "$here/x11.sh"
window_class=qterminal
menu_key=F10
export QT_QPA_PLATFORM=xcb
terminal_run() { qterminal -e "$1"; }
terminal_version() { qterminal --version; }

expect window  grown

expect status  note
# qterminal ignores the set, and answers no query that could show it: klvt
# cannot tell, so it exits 0 as for any terminal that does not answer.
expect colour  unseen
expect reset   nothing-to-reset
# Its default font has no ☺ and ☻ (code page 437's 1 and 2, which the
# ROM font shows in a name typed with Ctrl-A or Ctrl-B), and the font
# qterminal falls back to draws them two cells wide; no other character
# has their shape.
expect widths  one-cell pending drawn:U+263A:2,U+263B:2, from a font drawing them wide

# klvt-convert --keep (keep.sh): the settings above as the user's own.
keep_config=.config/qterminal.org/qterminal.ini
keep_settings='[General]\nfontFamily=DejaVu Sans Mono\nfontSize=10\n'
keep_run() { qterminal -e "$1"; }
