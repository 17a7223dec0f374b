#!/bin/sh
# klvt-convert --keep on the command line, in a scratch HOME: each
# terminal's file as the terminal's own documentation names its keys, the
# user's other lines byte for byte, a second keep replacing the first,
# --keep --undo giving back the file from before the first; and what it
# must refuse (a link, a read-only file, gsettings missing, a terminal it
# cannot tell, a step that fails part way) refused with nothing changed.
# (The matrix's keep.sh starts the terminals themselves on what is kept.)
set -eu
convert=$1
samples=$2
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_STATE_HOME="$HOME/.local/state"
unset DISPLAY TMUX STY KITTY_WINDOW_ID KONSOLE_VERSION XTERM_VERSION
mkdir -p "$HOME"
state=$XDG_STATE_HOME/klvt/keep
# The VGA's colours, as abc.pl holds them, in ANSI order.
vga='#000000 #aa0000 #00aa00 #aa5500 #0000aa #aa00aa #00aaaa #aaaaaa #555555 #ff5555 #55ff55 #ffff55 #5555ff #ff55ff #55ffff #ffffff'
joined() { echo "$vga" | tr ' ' "$1"; }

# terminal, file under HOME, the user's file before (printf's format),
# the file after keeping abc.pl.
check() {
  terminal=$1 file=$HOME/$2
  mkdir -p "$(dirname "$file")"
  printf "$3" >"$file"
  cp "$file" "$dir/before"
  printf "$4" >"$dir/expected"
  "$convert" "$samples/abc.pl" --keep --terminal "$terminal" 2>"$dir/err" ||
    fail "$terminal: $(cat "$dir/err")"
  cmp -s "$file" "$dir/expected" ||
    fail "$terminal: $(diff "$dir/expected" "$file")"
  "$convert" "$samples/tango.conf" --keep --terminal "$terminal" 2>"$dir/err" ||
    fail "$terminal again: $(cat "$dir/err")"
  # Replaced: no line more than the first keep's.
  [ "$(wc -l <"$file")" = "$(wc -l <"$dir/expected")" ] ||
    fail "$terminal: the second keep: $(cat "$file")"
  "$convert" --keep --undo --terminal "$terminal" 2>"$dir/err" ||
    fail "$terminal undo: $(cat "$dir/err")"
  cmp -s "$file" "$dir/before" || fail "$terminal undo: $(diff "$dir/before" "$file")"
  [ ! -e "$state/$terminal.undo" ] || fail "$terminal: the undo record stays"
  rm -f "$file"
}
check xfce4-terminal .config/xfce4/terminal/terminalrc \
  '# mine\n[Configuration]\nFontName=Monospace 9\nColorForeground=#ffffff\n\n' \
  "# mine\n[Configuration]\nFontName=Monospace 9\nColorForeground=#aaaaaa\nColorUseTheme=FALSE\nColorBackground=#000000\nColorPalette=$(joined ';')\n\n"
check terminator .config/terminator/config \
  '[global_config]\n  borderless = True\n[profiles]\n  [[default]]\n    show_titlebar = False\n[layouts]\n' \
  "[global_config]\n  borderless = True\n[profiles]\n  [[default]]\n    show_titlebar = False\n    use_theme_colors = False\n    background_color = \"#000000\"\n    foreground_color = \"#aaaaaa\"\n    palette = \"$(joined ':')\"\n[layouts]\n"
lx=
n=0
for c in $vga; do lx="${lx}palette_color_$n=$c\\n"; n=$((n + 1)); done
check lxterminal .config/lxterminal/lxterminal.conf \
  '[general]\nfontname=Monospace 10\n' \
  "[general]\nfontname=Monospace 10\nbgcolor=#000000\nfgcolor=#aaaaaa\n${lx}color_preset=Custom\n"
check sakura .config/sakura/sakura.conf \
  '[sakura]\nscrollbar=false\ncolorset1_fore=rgb(255,255,255)\n' \
  '[sakura]\nscrollbar=false\ncolorset1_fore=#aaaaaa\ncolorset1_back=#000000\nlast_colorset=1\n'
check mlterm .mlterm/main '# mine\nscrollbar_mode=none\n' \
  '# mine\nscrollbar_mode=none\nfg_color=#aaaaaa\nbg_color=#000000\n'
check mlterm .mlterm/color 'hl_black=#505050\n' \
  'hl_black=#555555\nblack=#000000\nred=#aa0000\ngreen=#00aa00\nyellow=#aa5500\nblue=#0000aa\nmagenta=#aa00aa\ncyan=#00aaaa\nwhite=#aaaaaa\nhl_red=#ff5555\nhl_green=#55ff55\nhl_yellow=#ffff55\nhl_blue=#5555ff\nhl_magenta=#ff55ff\nhl_cyan=#55ffff\nhl_white=#ffffff\n'
check qterminal .config/qterminal.org/qterminal.ini \
  '[General]\nfontSize=10\n' '[General]\nfontSize=10\ncolorScheme=KLVT\n'
check konsole .config/konsolerc '[MainWindow]\nMenuBar=Disabled\n' \
  '[MainWindow]\nMenuBar=Disabled\n\n[Desktop Entry]\nDefaultProfile=KLVT.profile\n'
# The new files go with the undo too.
[ -z "$(find "$HOME" -type f)" ] || fail "left after undo: $(find "$HOME" -type f)"
# Konsole's default profile of the user's own takes the scheme, the
# rest of it kept; the scheme file is Konsole's format.
mkdir -p "$XDG_DATA_HOME/konsole"
printf '[Desktop Entry]\nDefaultProfile=Mine.profile\n' >"$XDG_CONFIG_HOME/konsolerc"
printf '[Appearance]\nColorScheme=Breeze\nFont=Mono,9\n\n[General]\nName=Mine\n' \
  >"$XDG_DATA_HOME/konsole/Mine.profile"
"$convert" "$samples/abc.pl" --keep --terminal konsole 2>"$dir/err" ||
  fail "konsole: $(cat "$dir/err")"
printf '[Appearance]\nColorScheme=KLVT\nFont=Mono,9\n\n[General]\nName=Mine\n' |
  cmp -s - "$XDG_DATA_HOME/konsole/Mine.profile" ||
  fail "konsole's profile: $(cat "$XDG_DATA_HOME/konsole/Mine.profile")"
"$convert" "$XDG_DATA_HOME/konsole/KLVT.colorscheme" --from konsole --to kitty |
  grep -q '^color9 #ff5555$' || fail "konsole's scheme: $(cat "$XDG_DATA_HOME/konsole/KLVT.colorscheme")"
"$convert" --keep --undo --terminal konsole 2>"$dir/err" || fail "konsole undo: $(cat "$dir/err")"
[ ! -e "$XDG_DATA_HOME/konsole/KLVT.colorscheme" ] || fail "konsole: the scheme stays"
rm -rf "$HOME" && mkdir -p "$HOME"

# X resources: the sixteen as --into keeps them, the terminal's own
# background and foreground by its class; without a display, said.
printf '! mine\nXTerm*scrollBar: false\n' >"$HOME/.Xresources"
"$convert" "$samples/abc.pl" --keep --terminal xterm 2>"$dir/err" ||
  fail "xterm: $(cat "$dir/err")"
grep -q '^\*color12: #5555ff$' "$HOME/.Xresources" &&
  grep -q '^XTerm\*background: #000000$' "$HOME/.Xresources" &&
  [ "$(head -2 "$HOME/.Xresources")" = "$(printf '! mine\nXTerm*scrollBar: false')" ] ||
  fail "xterm: $(cat "$HOME/.Xresources")"
grep -q 'no X display.*xrdb -merge' "$dir/err" || fail "xterm said: $(cat "$dir/err")"
"$convert" --keep --undo --terminal xterm 2>/dev/null
rm -rf "$HOME" && mkdir -p "$HOME"

# st: config.h's lines printed, nothing written.
"$convert" "$samples/abc.pl" --keep --terminal st >"$dir/st" 2>"$dir/err" ||
  fail "st: $(cat "$dir/err")"
[ "$(grep -c '^	"#[0-9a-f]\{6\}",$' "$dir/st")" = 16 ] &&
  grep -q '^unsigned int defaultbg = 259;$' "$dir/st" || fail "st: $(cat "$dir/st")"
[ -z "$(find "$HOME" -type f)" ] || fail "st wrote: $(find "$HOME" -type f)"

# Options that do not go together: the usage, exit 2, nothing written.
abc=$samples/abc.pl
while read -r args; do
  rc=0
  eval "\"\$convert\" $args" >/dev/null 2>"$dir/err" || rc=$?
  [ $rc = 2 ] || fail "$args: exit $rc: $(cat "$dir/err")"
  [ -z "$(find "$HOME" -type f)" ] || fail "$args wrote: $(find "$HOME" -type f)"
done <<'END'
--undo
"$abc" --keep --undo
--terminal xterm
"$abc" --into x.conf --terminal kitty
--keep --terminal
"$abc" --keep --to kitty
"$abc" --keep --force
--keep --from kitty
END

# Refused, nothing changed, exit 1: a link, a read-only file, a terminal
# it does not know, no undo to give, gsettings missing, and no way to
# tell the terminal.
# What HOME holds: folders, and files with their sizes and times.
tree() {
  find "$HOME" \( -type d -printf '%y %m %p\n' \) -o -printf '%y %m %p %s %T@\n' |
    sort
}
refused() {
  what=$1 why=$2
  shift 2
  tree >"$dir/tree.before"
  rc=0
  "$@" >/dev/null 2>"$dir/err" || rc=$?
  [ $rc = 1 ] || fail "$what: exit $rc: $(cat "$dir/err")"
  grep -q -- "$why" "$dir/err" || fail "$what said: $(cat "$dir/err")"
  tree >"$dir/tree.after"
  cmp -s "$dir/tree.before" "$dir/tree.after" ||
    fail "$what changed: $(diff "$dir/tree.before" "$dir/tree.after")"
}
mkdir -p "$XDG_CONFIG_HOME/xfce4/terminal"
printf '[Configuration]\n' >"$dir/real"
ln -s "$dir/real" "$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
refused link 'symbolic link' "$convert" "$samples/abc.pl" --keep --terminal xfce4-terminal
rm "$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
printf '[Configuration]\n' >"$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
chmod 444 "$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
refused read-only 'read-only' "$convert" "$samples/abc.pl" --keep --terminal xfce4-terminal
refused 'a name it does not know' 'knows no terminal nonesuch (it knows kitty, ' \
  "$convert" "$samples/abc.pl" --keep --terminal nonesuch
refused 'no HOME' 'HOME is not set' env -u HOME "$convert" "$abc" --keep --terminal kitty
refused 'undo of nothing' 'kept no palette for kitty' "$convert" --keep --undo --terminal kitty
mkdir "$dir/nopath"
refused 'gsettings missing' 'gsettings is not installed' \
  env PATH="$dir/nopath" "$convert" "$samples/abc.pl" --keep --terminal gnome-terminal
# Run with nothing above it but init: the test may itself run in a
# terminal.
orphan() {
  rm -f "$dir/orphan.rc"
  sh -c '("$@" 2>"$0.err"; echo $? >"$0.rc.new"; mv "$0.rc.new" "$0.rc") &' \
    "$dir/orphan" "$@"
  n=0
  until [ -e "$dir/orphan.rc" ] || [ $n -gt 200 ]; do sleep 0.05; n=$((n + 1)); done
  cat "$dir/orphan.err" >&2
  return "$(cat "$dir/orphan.rc")"
}
refused 'no terminal to tell' 'cannot tell which terminal this is.*--terminal (kitty, ' \
  orphan env -i HOME="$HOME" PATH=/usr/bin:/bin "$convert" "$samples/abc.pl" --keep
# A step that fails once another is written: Konsole's scheme is written
# first, konsolerc cannot be (every temporary name beside it taken).
mkdir -p "$XDG_CONFIG_HOME"
n=0
while [ $n -lt 100 ]; do
  : >"$XDG_CONFIG_HOME/$(printf 'KLVT%04d.TMP' $n)"
  n=$((n + 1))
done
refused 'a failing step' 'put back, nothing changed' \
  "$convert" "$samples/abc.pl" --keep --terminal konsole
[ ! -e "$state/konsole.undo" ] || fail "the undo record of a failed keep stays"
rm -rf "$HOME" && mkdir -p "$HOME"

# The terminal from the environment: kitty's variable, and the name of
# the process above (a shell named as xfce4-terminal's process is).
KITTY_WINDOW_ID=1 "$convert" "$samples/abc.pl" --keep 2>"$dir/err" ||
  fail "kitty: $(cat "$dir/err")"
grep -q '^color1 #aa0000$' "$XDG_CONFIG_HOME/kitty/kitty.conf" || fail "kitty: $(ls -R "$HOME")"
# The folders the keep made go with the undo.
KITTY_WINDOW_ID=1 "$convert" --keep --undo 2>"$dir/err" || fail "kitty undo: $(cat "$dir/err")"
[ ! -e "$XDG_CONFIG_HOME" ] || fail "kitty undo left: $(find "$XDG_CONFIG_HOME")"
mkdir "$dir/bin"
ln -s "$(command -v sh)" "$dir/bin/xfce4-terminal"
"$dir/bin/xfce4-terminal" -c '"$0" "$1" --keep; true' "$convert" "$samples/abc.pl" \
  2>"$dir/err"
grep -q 'kept for xfce4-terminal' "$dir/err" || fail "xfce4-terminal: $(cat "$dir/err")"
echo "klvt-convert --keep: passed"
