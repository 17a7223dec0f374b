#!/bin/sh
# KLVT.COM end to end: DOSBox 0.74 (machine=vgaonly) under Xvfb, the
# commands typed at the DOS prompt with xdotool, the window's screenshots
# checked against the modelled PC running the same commands (klvt-run):
#   - text: every compared cell shows a glyph exactly where the model has
#     a character, the same glyph for the same character on every screen,
#     different glyphs for different characters;
#   - colour: DOSBox draws DAC value v as v << 2 in 5-6-5 colour, so a cell
#     in colour 4 shows red 42 << 2 at first and 63 << 2 after
#     "KLVT 4 63 0 0";
#   - once klvt-run draws the modelled screen as a PNG ("--png FILE", the
#     720 x 400 picture of platform/render after the run), the whole compared
#     rows must match it pixel for pixel in 5-6-5 (pixels_match);
#   - Save in the desktop's Palette menu, twice under one name, leaves the
#     file that klvt-run writes and no temporary file (DOS's own 5Bh, 3Eh,
#     41h and 56h at work);
#   - Load of nul, DOS's NUL device, ends as a name with no file does;
#   - the desktop starts and ends with the ROM font back in place;
#   - the hardware and DOS after the desktop's end, and after a Ctrl-Break
#     in the desktop, as the test's own PROBE.COM finds them (the CRT
#     controller's cursor, 40:87h, the font against the ROM's, the break
#     flag, the allocation strategy, the free memory); BREAKER.COM, also
#     the test's own, presses Ctrl-Break from the timer while KLVT runs.
# Usage: klvt_dosbox.sh KLVT.COM klvt-run [PROBE.COM BREAKER.COM]
set -eu
com=$1
run=$2
probe_com=${3:-}
breaker_com=${4:-}
# The whole test ends within this many seconds, or fails.
limit=80
here=$(dirname "$0")
. "$here/dosbox_session.sh"

cp "$com" "$dir/c/KLVT.COM"
# --- hardware probes: the helpers -------------------------------------------
# On a drive of their own (D:), with what they write, away from KLVT's files.
if [ -n "$probe_com" ]; then
  mkdir "$dir/d"
  cp "$probe_com" "$dir/d/PROBE.COM"
  cp "$breaker_com" "$dir/d/BREAKER.COM"
fi
# --- end of the hardware probes' helpers ------------------------------------
# Ten cells with a red background (colour 4), through DOSBox's ANSI console.
printf '\033[41m          \033[0m\r\n' >"$dir/c/RED.TXT"
dosbox_up

# --- screenshots ---------------------------------------------------------
# One line per cell, "row column dots": the cell's 9 x 16 dots, "#" for lit
# and "." for dark (not digits: awk would compare those as numbers).
cells() {
  convert "$1" -colorspace gray -depth 8 gray:- | od -An -v -tu1 -w720 |
    awk '{ y = NR - 1; r = int(y / 16)
           for (x = 0; x < 720; x++) {
             c = int(x / 9); s[r, c] = s[r, c] ($(x + 1) > 0 ? "#" : ".") } }
         END { for (r = 0; r < 25; r++)
                 for (c = 0; c < 80; c++) print r, c, s[r, c] }'
}

# "r g b" of the dot at x, y.
dot() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -colorspace sRGB txt:- |
    awk 'NR == 2 { gsub(/.*\(|\).*/, ""); gsub(/,/, " "); print; exit }'
}

# The glyphs seen so far, "dots character" a line.
: >"$dir/glyphs"

# glyphs_match EXPECTED ROWS: the last screenshot's first ROWS rows against
# the model's screen text EXPECTED; the table of glyphs grows on success.
glyphs_match() {
  cells "$last" >"$dir/cells"
  awk -v rows="$2" -v table="$dir/glyphs" -v text="$1" '
    FILENAME == table { glyph[substr($0, length($1) + 2, 1)] = $1
                        owner[$1] = substr($0, length($1) + 2, 1); next }
    FILENAME == text { screen[FNR - 1] = $0; next }
    $1 < rows { bits[$1, $2] = $3 }
    END {
      for (r = 0; r < rows; r++) for (c = 0; c < 80; c++) {
        ch = substr(screen[r], c + 1, 1); if (ch == "") ch = " "
        b = bits[r, c]; lit = index(b, "#") > 0
        where = "column " (c + 1) " row " (r + 1)
        if (ch == " " && lit) { print "a glyph at " where; exit 1 }
        if (ch == " ") continue
        if (!lit) { print "no \"" ch "\" at " where; exit 1 }
        if (ch in glyph && glyph[ch] != b) {
          print "\"" ch "\" looks different at " where; exit 1 }
        if (!(ch in glyph) && (b in owner)) {
          print "\"" ch "\" at " where " looks like \"" owner[b] "\""; exit 1 }
        if (!(ch in glyph)) { glyph[ch] = b; owner[b] = ch; added[ch] = 1 }
      }
      for (ch in added) print glyph[ch], ch >> table
    }' "$dir/glyphs" "$1" "$dir/cells"
}

# --- the commands --------------------------------------------------------
# model COMMAND [SET-UP...]: klvt-run after the set-up commands and then
# COMMAND (klvt-run's options first), all on one modelled PC. Each command
# is split into its arguments at blanks.
model() {
  command=$1
  shift
  rm -f "$dir/pc"
  for setup in "$@"; do
    "$run" --state "$dir/pc" $setup >/dev/null
  done
  "$run" --state "$dir/pc" $command
}

# screen_after COMMAND ROWS [SET-UP...]: types "KLVT COMMAND" and waits
# until the first ROWS rows show what klvt-run shows after the same command
# (after the set-up commands, on the same modelled PC).
screen_after() {
  typed=$1
  rows=$2
  shift 2
  model "--screen $typed" "$@" >"$dir/expected"
  type_line "KLVT $typed"
  screen_shows "KLVT $typed" glyphs_match "$dir/expected" "$rows"
  if "$run" --help | grep -q -- '--png'; then
    model "--png $dir/model.png $typed" "$@" >/dev/null
    why=$(pixels_match "$dir/model.png" "$rows") || fail "KLVT $typed: $why"
  fi
  echo "ok: KLVT $typed"
}

# red_565_at X Y RED: waits until the dot shows red RED (and no green or
# blue) as 5-6-5 keeps it.
red_565_at() {
  tries=50
  until shoot && rgb=$(dot "$last" "$1" "$2") &&
    [ "$rgb" = "$(($3 >> 3 << 3)) 0 0" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] && in_time || fail "the dot at $1,$2 is ($rgb), not red $3 in 5-6-5"
    sleep 0.2
  done
}

started=$(date +%s)
wait_for "DOS prompt" 15 prompt_alone

# --- hardware probes: before KLVT -------------------------------------------
# probe NAME: runs PROBE.COM, which writes its line to NAME.TXT, and gives
# back that line's field after the word given as second argument.
probe() {
  probe_file=$dir/d/$1.TXT
  type_line "D:\\PROBE D:\\$1.TXT"
  wait_for "$1.TXT from PROBE.COM" 10 '[ -s "$probe_file" ]'
}
field() {
  awk -v word="$2" '{ for (i = 1; i < NF; i++) if ($i == word) print $(i + 1) }' \
    "$dir/d/$1.TXT" | tr -d '\r'
}
if [ -n "$probe_com" ]; then
  type_line "mount d $dir/d"
  probe BEFORE
  echo "ok: before KLVT: $(tr -d '\r' <"$dir/d/BEFORE.TXT")"
fi
# --- end of the hardware probes before KLVT ---------------------------------

screen_after "?" 13
screen_after "status" 19

type_line "cls"
type_line "type RED.TXT"
# DOSBox writes a line end before its prompt: row 2 holds the command, row 3
# the red cells. The dot is in the middle of the first.
red_565_at 4 40 $((42 << 2))
type_line "KLVT 4 63 0 0"
red_565_at 4 40 $((63 << 2))
echo "ok: KLVT 4 63 0 0"

screen_after "status" 19 "4 63 0 0"

# The desktop, with Esc and y typed ahead as the answer to its exit
# question. Its end clears the screen and puts the ROM font back: the usage
# text shows the same glyphs as before.
type_line "KLVT"
if "$run" --help | grep -q -- '--png'; then
  # The whole desktop as it starts, dot for dot, in the colours that the
  # DAC holds after "KLVT 4 63 0 0"; klvt-run stops where it waits for keys.
  model "--png $dir/model.png" "4 63 0 0" >/dev/null || [ $? -eq 124 ]
  screen_shows "KLVT (the desktop)" pixels_match "$dir/model.png" 25
  echo "ok: KLVT (the desktop, dot for dot)"

  # --- the menus, the test screen and the help screen --------------------
  # Each step types one more piece in DOSBox and compares the whole screen
  # with klvt-run after the same keys from the start of the desktop.
  desktop_after() {
    rm -f "$dir/pc"
    "$run" --state "$dir/pc" 4 63 0 0 >/dev/null
    "$run" --state "$dir/pc" --keys "$1" --png "$dir/model.png" >/dev/null ||
      [ $? -eq 124 ] || fail "klvt-run --keys '$1' failed"
    screen_shows "the desktop after $1" pixels_match "$dir/model.png" 25
    echo "ok: the desktop after $1"
  }
  alt
  desktop_after "Alt"
  timeout 5 xdotool key Right
  desktop_after "Alt Right"
  timeout 5 xdotool key Right
  desktop_after "Alt Right Right"
  timeout 5 xdotool key Right
  desktop_after "Alt Right Right Right"
  timeout 5 xdotool key Escape
  alt
  timeout 5 xdotool key Right Right Return
  # Backgrounds 8 to 15 blink: the comparison waits for the visible phase.
  desktop_after "Alt Right Right Right Esc Alt Right Right Enter"
  timeout 5 xdotool key space
  alt
  timeout 5 xdotool key Right Right Right Return
  desktop_after "Alt Right Right Right Esc Alt Right Right Enter Space Alt Right Right Right Enter"
  timeout 5 xdotool key space
  # --- end of the menus ---------------------------------------------------
fi
# Save from the Palette menu, twice under one name: DOS's own create-new,
# write, close, delete and rename make the file, and the second save
# replaces the first (a new file, so a new inode on the mounted folder).
# The bytes must be those that klvt-run writes on the modelled PC after the
# same commands, and no temporary file may stay. Each key waits for the
# program to have taken the one before it.
press_alt() {
  timeout 5 xdotool keydown alt
  sleep 0.3
  timeout 5 xdotool keyup alt
  sleep 0.3
}
save_as() {
  press_alt
  for key in Down Return; do
    timeout 5 xdotool key "$key"
    sleep 0.3
  done
  type_line "$1"
}
palette_file() { find "$dir/c" -maxdepth 1 -iname "$1" | head -1; }
no_temporary_file() {
  [ -z "$(find "$dir/c" -maxdepth 1 -iname "klvt*.tmp")" ]
}
inode() { ls -i "$1" | awk '{ print $1 }'; }
save_as abc
wait_for "ABC.PL" 10 '[ -n "$(palette_file abc.pl)" ] && no_temporary_file'
first=$(inode "$(palette_file abc.pl)")
sleep 0.5
save_as abc
wait_for "the second ABC.PL" 10 \
  'no_temporary_file && [ "$(inode "$(palette_file abc.pl)")" != "$first" ]'
mkdir "$dir/m"
rm -f "$dir/pc"
"$run" --state "$dir/pc" 4 63 0 0 >/dev/null
"$run" --state "$dir/pc" --dir "$dir/m" \
  --keys 'Alt Down Enter "abc" Enter' >/dev/null || [ $? -eq 124 ]
cmp "$dir/m/abc.pl" "$(palette_file abc.pl)" ||
  fail "ABC.PL differs from the model's abc.pl"
[ "$(ls "$dir/c" | wc -l)" -eq 3 ] || fail "more files than expected: $(ls "$dir/c")"
echo "ok: KLVT, Save abc twice"

# Load of nul: DOS opens its NUL device for NUL.PL, whatever the
# extension, and DOSBox's gives zeros without end, so the scan for the
# "@" would never stop. A device is no palette file: " File Error !!!",
# then the menu bar again, as the model shows after a name with no file.
if "$run" --help | grep -q -- '--png'; then
  press_alt
  timeout 5 xdotool key Return
  sleep 0.3
  type_line nul
  rm -f "$dir/pc"
  "$run" --state "$dir/pc" 4 63 0 0 >/dev/null
  "$run" --state "$dir/pc" --dir "$dir/m" --keys 'Alt Enter "nul" Enter' \
    --png "$dir/model.png" >/dev/null || [ $? -eq 124 ]
  screen_shows "KLVT, Load nul" pixels_match "$dir/model.png" 3
  echo "ok: KLVT, Load nul"
fi

timeout 5 xdotool key Escape
timeout 5 xdotool type y
wait_for "end of the desktop" 15 prompt_alone
echo "ok: KLVT, Esc, y"

# --- hardware probes: after the desktop's end --------------------------------
# The ROM font, the cursor as it was, emulation on, no break left over, best
# fit, and all memory given back.
if [ -n "$probe_com" ]; then
  probe AFTER
  line=$(tr -d '\r' <"$dir/d/AFTER.TXT")
  [ "$(field AFTER cursor)" = "$(field BEFORE cursor)" ] ||
    fail "the cursor after the desktop: $line; before: $(field BEFORE cursor)"
  [ "$(field AFTER emulation)" = on ] || fail "emulation after the desktop: $line"
  [ "$(field AFTER font)" = rom ] || fail "the font after the desktop: $line"
  [ "$(field AFTER break)" = clear ] || fail "the break flag: $line"
  [ "$(field AFTER strategy)" = 0001 ] || fail "the strategy: $line"
  [ "$(field AFTER free)" = "$(field BEFORE free)" ] ||
    fail "free memory after the desktop: $line; before: $(field BEFORE free)"
  echo "ok: after the desktop: $line"
fi
# --- end of the hardware probes after the desktop's end ---------------------
screen_after "?" 13

# --- hardware probes: Ctrl-Break in the desktop ------------------------------
# BREAKER.COM presses Ctrl-Break 110 ticks (6 s) after it starts, while the
# desktop waits for keys: KLVT ends with 255 at once, without its shut-down,
# so its own font and its cursor stay, and it has cleared the flag.
if [ -n "$probe_com" ]; then
  type_line "D:\\BREAKER 110"
  type_line "KLVT"
  sleep 8
  type_line "IF ERRORLEVEL 255 ECHO 255>D:\\EXITCODE.TXT"
  probe BROKEN
  line=$(tr -d '\r' <"$dir/d/BROKEN.TXT")
  [ "$(tr -d '\r\n ' <"$dir/d/EXITCODE.TXT" 2>/dev/null)" = 255 ] ||
    fail "KLVT did not end with 255 on Ctrl-Break"
  [ "$(field BROKEN font)" = other ] || fail "the font after the break: $line"
  [ "$(field BROKEN emulation)" = off ] || fail "emulation after the break: $line"
  [ "$(field BROKEN cursor)" = 0C0D ] || fail "the cursor after the break: $line"
  [ "$(field BROKEN break)" = clear ] || fail "the break flag: $line"
  echo "ok: Ctrl-Break in the desktop: exit 255, $line"
fi
# --- end of the hardware probes with Ctrl-Break -----------------------------
echo "klvt dosbox: passed in $(($(date +%s) - started)) s of DOSBox"
