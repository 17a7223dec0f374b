#!/bin/sh
# One terminal of the terminal matrix, end to end: the same checks in every
# terminal, through what a user sees (screenshots) and what klvt leaves
# behind (files, exit codes, the tty's settings):
#   widths   every character klvt can draw takes one cell: the cursor
#            stands one column further after each (CSI 6 n), and what
#            follows it in a row is drawn where its cell is (screenshots)
#   status   klvt status answers all sixteen colours, or says on stderr
#            which it could not read
#   colour   klvt 1 63 0 0 turns a block of cells in colour 1 (ANSI 4) red
#   reset    klvt-convert --reset gives the terminal's own colour back
#   text     a line printed after each of those shows all of itself and
#            nothing more (the cursor ends after its last letter)
#   window   in the terminal's window as it opens: the desktop opens, or
#            (smaller than 80 x 21) klvt says so and opens once the
#            window is made larger (the message kept as NAME-small.png)
#   desktop  klvt draws its desktop (kept as NAME-desktop.png in OUT)
#   f10      where the menu key is not F10: what F10 opens
#   menu     the terminal's menu key pulls down the first menu, Esc closes it
#   cursor   at Save's prompt the cursor is seen in the cell after the name
#   save     the menu's Save writes matrix.pl with the colours status listed
#   exit     Esc y gives back the tty's settings, the cursor and the main
#            screen as they were, nothing added at the start or the end
# The terminal's own part, TERMINAL.sh beside this file, says how it
# starts, how keys are typed, screenshots taken and its window made
# larger, and where what it should show differs from a terminal that does
# all of it (the table below): one `expect CHECK RESULT [pending REASON]` line a check, and one
# for f10 where its menu key is another. A pending check fails today for a
# known reason: it is reported and does not fail the test, and the table
# says when it passes (a check after one that went astray may pass by
# chance).
#   matrix.sh TERMINAL KLVT KLVT_CONVERT OUT DRAWN_CHARACTERS
# (DRAWN_CHARACTERS: the program that lists the characters klvt draws.)
# (KLVT_MATRIX_KEEP=1 keeps the scratch folder, the files klvt wrote.)
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
terminal=$1
klvt=$(realpath "$2")
klvt_convert=$(realpath "$3")
out=$4
drawn=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL ($terminal): $*"; exit 1; }
skip() { echo "skipped ($terminal): $*"; exit 77; }
mkdir -p "$out"

expected=
# expect CHECK RESULT [pending REASON]: the row of the terminal's table
# for CHECK.
expect() {
  check=$1 want=$2
  shift 2
  expected="$(printf '%s' "$expected" | grep -v "^$check " || true)
$check $want $*
"
}
# A terminal that does all of it: answers the colour queries, shows a set
# colour and its reset, swallows the sequences whole, and gives back the
# main screen it had.
expect widths  one-cell
expect status  answered
expect colour  seen
expect reset   seen
expect text    intact
expect window  opens
expect desktop drawn
expect menu    opens
expect cursor  seen
expect save    written
expect exit    restored
. "$here/$terminal.sh"

dir=$(mktemp -d)
chmod 755 "$dir"
mkdir "$dir/work" "$dir/home" "$dir/pages"
"$drawn" >"$dir/characters"
chmod 644 "$dir/characters"
chmod 755 "$dir/pages"
# A terminal that runs as nobody while the test runs as root (foot) gets
# copies of the programs: the build folder may be closed to others.
if [ -n "${runs_as_nobody:-}" ] && [ "$(id -u)" = 0 ]; then
  mkdir "$dir/bin"
  cp "$klvt" "$klvt_convert" "$dir/bin"
  klvt=$dir/bin/$(basename "$klvt")
  klvt_convert=$dir/bin/$(basename "$klvt_convert")
fi
terminal_pid=
# Ends the terminal the part started in the background as $terminal_pid.
# A part starts it through a procedure, which runs in a subshell of its
# own, so the terminal may be that job's child: that one is told to end,
# and the test goes on only once it has, since a terminal writes into the
# folder as it ends (qterminal its settings, once while the folder was
# being removed). One that has not ended in ten seconds is killed.
end_terminal() {
  [ -n "$terminal_pid" ] || return 0
  pkill -P "$terminal_pid" 2>/dev/null || kill "$terminal_pid" 2>/dev/null || true
  (sleep 10 && pkill -KILL -P "$terminal_pid"; kill -KILL "$terminal_pid") \
    >/dev/null 2>&1 &
  wait "$terminal_pid" 2>/dev/null || true
  kill $! 2>/dev/null || true
}
trap 'terminal_end; [ -n "${KLVT_MATRIX_KEEP:-}" ] || rm -rf "$dir"' EXIT
# Terminals keep their settings in HOME: a scratch one keeps the user's.
export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"

# Waits until $1 holds, for at most $2 seconds; false if it never did.
within() {
  deadline=$(($(date +%s) + $2))
  until eval "$1"; do
    [ "$(date +%s)" -lt $deadline ] || return 1
    sleep 0.05
  done
}
# What a screenshot shows, as one word: the same pixels give the same one.
look() {
  terminal_shot "$dir/shot.png" 2>/dev/null || return 1
  convert "$dir/shot.png" -depth 8 rgb:- | md5sum | cut -c1-32
}
# The pixels of the last screenshot that are pure red, as OSC 4 sets it.
red_pixels() {
  convert "$dir/shot.png" -alpha off -fuzz 20% -fill black +opaque '#ff0000' \
    -fill white -opaque '#ff0000' -colorspace gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# How many pixels of the last screenshot differ from the picture $1.
differing() {
  compare -metric AE "$dir/shot.png" "$1" null: 2>&1 | awk '{ printf "%d", $1 }'
}
# Every look the screen takes over a second and a half: a blinking cursor
# gives two.
looks() {
  seen=
  i=0
  while [ $i -lt 8 ]; do
    now=$(look) || fail "no screenshot"
    case "$seen" in *"$now"*) ;; *) seen="$seen $now" ;; esac
    i=$((i + 1))
    sleep 0.2
  done
  echo "$seen"
}
# Waits until two looks half a second apart are the same, for at most
# twenty seconds: a loaded machine's terminal may still be drawing.
settle() {
  last=
  within 'sleep 0.5; now=$(look) && [ "$now" = "$last" ] || { last=$now; false; }' 20 ||
    fail "the screen does not settle"
}
# Waits until the screen looks other than $1, for at most ten seconds.
changed() {
  old=$1
  within 'now=$(look) && case "$old" in *"$now"*) false ;; *) true ;; esac' 10
}
# Waits until the screen shows one of the looks $1, for at most ten seconds.
shows() {
  wanted=$1
  within 'now=$(look) && case "$wanted" in *"$now"*) true ;; *) false ;; esac' 10
}
# Types the key $1 and waits until the screen shows its effect.
press() {
  before=$(look) || fail "no screenshot"
  terminal_key "$1" || fail "could not type $1"
  changed "$before"
}
# The inner script waits for go.NAME before its next step and says at.NAME
# after it.
go() { : >"$dir/steps/go.$1"; }
at() {
  name=$1
  within '[ -e "$dir/steps/at.$name" ]' "${2:-20}"
}

cat >"$dir/inner.sh" <<EOF
step() { until [ -e "$dir/steps/go.\$1" ]; do sleep 0.02; done; }
# The cursor's column, as the terminal reports it (nothing if it does not
# answer within a second).
column() {
  saved=\$(stty -g)
  stty raw -echo min 0 time 10
  printf '\033[6n' >/dev/tty
  reply=\$(dd bs=32 count=1 2>/dev/null)
  stty "\$saved"
  reply=\${reply##*;}
  echo "\${reply%R*}"
}
cd '$dir/work'
step start
# One answer first, as from a terminal that has been up a while: a kitty
# still starting answers later than klvt waits.
column >start.column
stty size >size.start
command -p python3 '$here/cursor_widths.py' '$dir/characters' widths.cursor
: >'$dir/steps/at.widths'
# The pages of characters whose screenshots show how wide each is drawn.
i=0
while step page\$i && [ -e '$dir/pages/'\$i ]; do
  clear
  cat '$dir/pages/'\$i
  : >'$dir/steps/at.page'\$i
  i=\$((i + 1))
done
clear
# Three rows of twenty cells in colour 1, which is ANSI 4.
for row in 1 2 3; do printf '\033[44m%20s\033[0m\n' ''; done
'$klvt' status >status 2>status.err; echo \$? >status.rc
: >'$dir/steps/at.block'
step colour
'$klvt' 1 63 0 0 2>colour.err; echo \$? >colour.rc
# A line after each, as the shell's prompt (xterm shows a changed colour
# only once it has something else to draw); where it ends shows whether
# the terminal printed something of the sequences or swallowed the line.
printf 'matrix: set'; column >colour.column; echo
: >'$dir/steps/at.colour'
step reset
'$klvt_convert' --reset 2>reset.err; echo \$? >reset.rc
printf 'matrix: reset'; column >reset.column; echo
: >'$dir/steps/at.reset'
step clear
clear
# The colours the desktop will start from: some terminals' reset gives
# other colours than they started with (mlterm's colour 8).
'$klvt' status >status.desktop 2>/dev/null
: >'$dir/steps/at.clear'
step before
echo 'matrix: the line before the desktop'
stty -g >stty.before
: >'$dir/steps/at.before'
step desktop
stty size >size.desktop
'$klvt' 2>desktop.err; echo \$? >desktop.rc
stty -g >stty.after
: >'$dir/steps/at.after'
step end
EOF
chmod 644 "$dir/inner.sh"
mkdir "$dir/steps"
chmod 777 "$dir/work" "$dir/steps"

terminal_start "sh $dir/inner.sh" >"$dir/terminal.log" 2>&1 ||
  skip "$(cat "$dir/terminal.log")"
version=$(terminal_version 2>/dev/null | head -1)
terminal_ready || fail "no window; the terminal said: $(cat "$dir/terminal.log")"

results=
# result CHECK GOT: compares with the table; a failure ends the test once
# the table has been printed.
failed=
result() {
  row=$(printf '%s' "$expected" | grep "^$1 " || true)
  want=$(echo "$row" | cut -d' ' -f2)
  why=$(echo "$row" | cut -d' ' -f3-)
  case "$why" in
  pending*)
    if [ "$2" = "$want" ]; then
      verdict="passes now: take its pending mark away"
    else
      verdict="pending: ${why#pending }"
    fi
    ;;
  *)
    if [ "$2" = "$want" ]; then verdict=ok; else
      verdict=FAILED
      failed=yes
    fi
    ;;
  esac
  results="$results$(printf '%-8s %-10s %-10s %s' "$1" "$want" "$2" "$verdict")
"
}

go start
# widths: what the cursor said, then the pages: the characters 24 a row,
# and where a row is drawn wider, its characters one a row.
at widths 30 || fail "the characters' widths were not asked"
per=$((($(cut -d' ' -f1 "$dir/work/size.start") - 3) / 2))
[ "$per" -ge 1 ] || fail "no room for a page: $(cat "$dir/work/size.start")"
page=0
# Draws the lines of the file $1 a page at a time; prints each line's
# shift in cells, a line each.
draw_lines() {
  rm -f "$dir"/chunk.*
  split -l "$per" "$1" "$dir/chunk."
  for chunk in "$dir"/chunk.*; do
    command -p python3 "$here/drawn_widths.py" page "$chunk" >"$dir/pages/$page"
    chmod 644 "$dir/pages/$page"
    go page$page
    at page$page || fail "page $page of the characters was not drawn"
    settle
    cp "$dir/shot.png" "$out/$terminal-widths-$page.png"
    command -p python3 "$here/drawn_widths.py" measure "$dir/shot.png" "$chunk"
    page=$((page + 1))
  done
}
command -p python3 "$here/drawn_widths.py" lines 24 "$dir/characters" >"$dir/rows"
draw_lines "$dir/rows" >"$dir/rows.shift"
paste -d'\t' "$dir/rows.shift" "$dir/rows" | awk -F'\t' '$1 != 0 { print $2 }' |
  command -p python3 "$here/drawn_widths.py" lines 1 /dev/stdin >"$dir/odd"
drawn_odd=
if [ -s "$dir/odd" ]; then
  draw_lines "$dir/odd" >"$dir/odd.shift"
  drawn_odd=$(paste -d'\t' "$dir/odd.shift" "$dir/odd" | command -p python3 -c '
import sys
for line in sys.stdin:
    shift, ch = line.rstrip("\n").split("\t")
    if shift != "0":
        print("U+%04X:%s" % (ord(ch), shift if shift == "?" else int(shift) + 1))
' | awk 'NR <= 8 { print } END { if (NR > 8) print "and", NR - 8, "more" }' |
    paste -sd, -)
fi
go page$page # no such page: the inner script goes on
cursor_odd=$(cat "$dir/work/widths.cursor")
got=
[ "$cursor_odd" = one-cell ] || got="cursor:$cursor_odd"
[ -z "$drawn_odd" ] || got="${got:+$got/}drawn:$drawn_odd"
result widths "${got:-one-cell}"

# status: all sixteen lines; stderr empty, or the note that names the
# colours the terminal did not report.
at block || fail "the shell in the terminal did not start"
note='^klvt: the terminal did not report colours [-0-9, ]*; showing the VGA defaults$'
if [ "$(cat "$dir/work/status.rc")" != 0 ] ||
  [ "$(grep -c '^Color ' "$dir/work/status")" != 16 ]; then
  got="wrong:$(cat "$dir/work/status.rc")"
elif [ ! -s "$dir/work/status.err" ]; then
  got=answered
elif [ "$(wc -l <"$dir/work/status.err")" = 1 ] &&
  grep -q "$note" "$dir/work/status.err"; then
  got=note
else
  got=wrong-note
fi
result status "$got"

# colour: the block is not red before, and red once klvt has set colour 1.
look >/dev/null || fail "no screenshot"
[ "$(red_pixels)" -lt 100 ] || fail "the screen is red before klvt set a colour"
go colour
at colour || fail "klvt 1 63 0 0 did not end"
if within 'look >/dev/null && [ "$(red_pixels)" -ge 2000 ]' 10; then
  got=seen
elif [ "$(cat "$dir/work/colour.rc")" != 0 ] && [ -s "$dir/work/colour.err" ]; then
  got=refused
else
  got=unseen
fi
[ "$(cat "$dir/work/colour.rc")" = 0 ] || [ $got != seen ] || got='seen-exit'
result colour "$got"
cp "$dir/shot.png" "$out/$terminal-colour.png"

# reset: the red goes away where it came.
go reset
at reset || fail "klvt-convert --reset did not end"
if [ $got != seen ]; then
  got=nothing-to-reset
elif within 'look >/dev/null && [ "$(red_pixels)" -lt 100 ]' 10; then
  got=seen
else
  got=stays
fi
result reset "$got"

# text: the lines after the set and the reset end where their text does.
got="set:$(cat "$dir/work/colour.column"),reset:$(cat "$dir/work/reset.column")"
[ "$got" != set:12,reset:14 ] || got=intact
result text "$got"

# The main screen as klvt finds it: cleared, then with a line and the
# cursor below it.
go clear
at clear || fail "clear did not end"
settle
blank=$(looks)
go before
at before || fail "the line before the desktop was not written"
settle
main=$(looks)

# window: the terminal's window as it opens. Smaller than the desktop
# needs, klvt says so and waits; the window made larger, it opens.
go desktop
within '[ -s "$dir/work/size.desktop" ]' 10 || fail "the window's size unknown"
read -r window_rows window_columns <"$dir/work/size.desktop"
opened_on=$main
if [ "$window_rows" -lt 21 ] || [ "$window_columns" -lt 80 ]; then
  changed "$main" ||
    fail "klvt showed nothing in a window of $window_columns x $window_rows"
  settle
  cp "$dir/shot.png" "$out/$terminal-small.png"
  opened_on=$(look)
  if [ -e "$dir/steps/at.after" ]; then
    got="ended:$(cat "$dir/work/desktop.rc")"
  else
    terminal_grow || fail "the window could not be made larger"
    got=grown
  fi
else
  got=opens
fi
result window "$got"

# desktop: drawn once the screen has changed and then stays as it is for
# a second.
changed "$opened_on" || fail "the desktop did not start"
drawn=$(look)
within 'sleep 1; now=$(look) && [ "$now" = "$drawn" ] || { drawn=$now; false; }' 20 ||
  fail "the desktop does not settle"
cp "$dir/shot.png" "$out/$terminal-desktop.png"
if [ -e "$dir/steps/at.after" ]; then
  got="ended:$(cat "$dir/work/desktop.rc")"
else
  got=drawn
fi
result desktop "$got"

# What the key $1 opens, in got: klvt's pull-down, which changes thousands
# of pixels even in xterm's small font (a changed line of text: hundreds)
# and goes away with Esc, leaving the desktop as it was drawn; or a menu of
# the terminal's own, a window more (GNOME Terminal's on F10), which Esc
# closes too.
menu_probe() {
  windows=$(terminal_windows)
  if ! press "$1"; then
    got=nothing
    return
  fi
  cp "$dir/shot.png" "$out/$terminal-menu.png"
  if [ "$(terminal_windows)" -gt "$windows" ]; then
    got=terminal-menu
    terminal_key Escape || fail "could not type Escape"
    within '[ "$(terminal_windows)" -le "$windows" ]' 10 ||
      fail "the terminal's menu stays open"
    return
  fi
  if ! within 'look >/dev/null && [ "$(differing "$out/$terminal-desktop.png")" -ge 2000 ]' 10; then
    got=no-pull-down
    cp "$dir/shot.png" "$out/$terminal-menu.png"
    return
  fi
  cp "$dir/shot.png" "$out/$terminal-menu.png"
  terminal_key Escape || fail "could not type Escape"
  # qterminal leaves a few pixels of a redrawn cell's edge unlike the
  # first drawing: a pull-down still shown differs in thousands.
  if within 'look >/dev/null && [ "$(differing "$out/$terminal-desktop.png")" -lt 200 ]' 10; then
    got=opens
  else
    got=stays-open
    cp "$dir/shot.png" "$out/$terminal-menu-closed.png"
  fi
}
# f10, where the menu key is another: what F10 opens there.
if [ "$menu_key" != F10 ]; then
  menu_probe F10
  result f10 "$got"
fi
# menu: the menu key.
menu_probe "$menu_key"
result menu "$got"

# save: the menu key, Down to Save, a name and Enter. The file holds the
# name, @ and the colours the desktop started from, which are those that
# status listed just before it.
for k in "$menu_key" Down Return m a t r i x; do
  press "$k" || break
done
# cursor: in the cell after the name, column 41 of row 2, over more than
# a blink.
shots=
for i in 1 2 3 4 5 6 7 8; do
  terminal_shot "$dir/cursor$i.png" && shots="$shots $dir/cursor$i.png"
  sleep 0.2
done
cp "$dir/cursor1.png" "$out/$terminal-cursor.png"
# shellcheck disable=SC2086
result cursor "$(command -p python3 "$here/cursor_seen.py" 41 2 $shots)"
press Return || true
listed() {
  sed -n 's/^Color \(..\):  Red: \(..\) Green: \(..\) Blue: \(..\)$/\1 \2 \3 \4/p' \
    "$dir/work/status.desktop" | awk '{ print $2, $3, $4 }'
}
saved() {
  tail -c +8 "$dir/work/matrix.pl" | od -An -v -tu1 -w3 |
    awk '{ print $1, $2, $3 }'
}
if ! within '[ -e "$dir/work/matrix.pl" ]' 10; then
  got=not-written
elif [ "$(head -c 7 "$dir/work/matrix.pl")" != matrix@ ] ||
  [ "$(wc -c <"$dir/work/matrix.pl")" != 55 ]; then
  got=not-a-palette
elif [ "$(saved)" != "$(listed)" ]; then
  got=other-colours
else
  got=written
fi
result save "$got"

# exit: Esc y ends the desktop; the tty's settings and the main screen are
# as they were (GNU screen without an alternate screen: cleared).
press Escape || true
terminal_key y || fail "could not type y"
if ! at after 10; then
  got=still-running
elif [ "$(cat "$dir/work/desktop.rc")" != 0 ]; then
  got="exit:$(cat "$dir/work/desktop.rc")"
elif ! cmp -s "$dir/work/stty.before" "$dir/work/stty.after"; then
  got=tty-changed
else
  # restored or cleared, whichever the screen comes to show, in the
  # window's size as it was then
  [ "$(echo "$results" | grep '^window ' | awk '{ print $3 }')" != grown ] ||
    terminal_shrink || fail "the window could not be made its old size again"
  got=differs
  within 'now=$(look) && case "$main $blank" in
    *"$now"*) case "$main" in *"$now"*) got=restored ;; *) got=cleared ;; esac ;;
    *) false ;;
    esac' 10 || true
fi
look >/dev/null && cp "$dir/shot.png" "$out/$terminal-after.png"
result exit "$got"
go end

{
  echo "$terminal: $version"
  printf '%-8s %-10s %-10s %s\n' check expected got verdict
  printf '%s' "$results"
} | tee "$out/$terminal.txt"
[ -z "$failed" ] || fail "see the table"
echo "klvt in $terminal: passed"
