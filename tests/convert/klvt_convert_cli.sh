#!/bin/sh
# klvt-convert's command line: the output of --to and the bytes of --name,
# bad input refused with exit code 2 and no file written, and the
# sequences --apply and --reset send to a terminal.
set -eu
convert=$1
samples=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail() { echo "FAIL: $*"; exit 1; }

# The VGA defaults as kitty lines, in ANSI order.
"$convert" "$samples/abc.pl" --to kitty >kitty.conf
cat >expected <<'END'
## name: abc
color0 #000000
color1 #aa0000
color2 #00aa00
color3 #aa5500
color4 #0000aa
color5 #aa00aa
color6 #00aaaa
color7 #aaaaaa
color8 #555555
color9 #ff5555
color10 #55ff55
color11 #ffff55
color12 #5555ff
color13 #ff55ff
color14 #55ffff
color15 #ffffff
END
cmp kitty.conf expected || fail "--to kitty: $(cat kitty.conf)"

# Back to the editor's bytes, with no temporary file left beside them.
"$convert" kitty.conf --name abc
cmp abc.pl "$samples/abc.pl" || fail "--name abc: $(od -c abc.pl)"
[ "$(ls)" = "$(printf 'abc.pl\nexpected\nkitty.conf')" ] || fail "left: $(ls)"
"$convert" - --from kitty --name fromin <kitty.conf
[ "$(wc -c <fromin.pl)" -eq 55 ] || fail "standard input"

# A long name is cut to 8 characters, and says so.
"$convert" kitty.conf --name Solarized_dark 2>err
[ -f Solarize.pl ] && grep -q 'cut to 8' err || fail "long name: $(ls) $(cat err)"

# An existing .pl is only replaced with --force; --capture looks before it
# asks the terminal.
cp abc.pl keep.pl
printf 'x' >>keep.pl
cp keep.pl kept
set +e
"$convert" kitty.conf --name keep 2>err; rc=$?
setsid "$convert" --capture keep </dev/null 2>>err; rc2=$?
set -e
[ $rc -eq 1 ] && [ $rc2 -eq 1 ] || fail "existing keep.pl: exit $rc $rc2"
[ "$(grep -c 'keep.pl exists; --force replaces it' err)" -eq 2 ] ||
  fail "existing keep.pl: $(cat err)"
cmp keep.pl kept || fail "keep.pl replaced without --force"
"$convert" kitty.conf --name keep --force
[ "$(head -c 5 keep.pl)" = keep@ ] && [ "$(wc -c <keep.pl)" -eq 53 ] ||
  fail "--force: $(od -c keep.pl)"
rm keep.pl kept

# Names are characters: cut at 8, never inside one; the file name UTF-8
# and without blanks, as DOS takes it, the name in the file code page 437
# (Ä 8Eh, Ö 99h, Ü 9Ah), "_" for a character it lacks.
for case in "abcdefgÄ:abcdefgÄ:abcdefg\216" "ÄÖÜ:ÄÖÜ:\216\231\232" \
  "Ärger über alles:Ärgerüb:\216rger \201b" "日本:日本:__"; do
  given=${case%%:*}
  rest=${case#*:}
  file=${rest%%:*}
  stored=${rest#*:}
  "$convert" kitty.conf --name "$given" 2>err
  [ -f "$file.pl" ] || fail "--name $given: $(ls)"
  printf "$stored@" >want
  head -c "$(wc -c <want)" "$file.pl" | cmp -s - want ||
    fail "--name $given stores $(od -c "$file.pl" | head -1)"
  rm "$file.pl"
done
set +e
"$convert" kitty.conf --name "$(printf 'ab\303')" 2>err; rc=$?
set -e
[ $rc -eq 2 ] && grep -q 'must be UTF-8' err || fail "bad UTF-8: $rc $(cat err)"
# A name read from a file, and code page 437 read back as glibc's iconv
# has it, all 128 upper characters.
sed 's/^## name: .*/## name: Über weird@name/' kitty.conf >weird.conf
"$convert" weird.conf --to pl | head -c 9 >got
printf '\232ber wei@' | cmp -s - got || fail "weird name: $(od -c got)"
high=0
while [ $high -lt 16 ]; do
  bytes=
  i=0
  while [ $i -lt 8 ]; do
    bytes="$bytes\\$(printf '%o' $((128 + high * 8 + i)))"
    i=$((i + 1))
  done
  { printf "$bytes@"; tail -c 48 abc.pl; } >high.pl
  "$convert" high.pl --to kitty | sed -n 's/^## name: //p' >name
  printf "$bytes" | iconv -f CP437 -t UTF-8 >want
  printf '\n' >>want
  cmp -s name want || fail "code page 437 $bytes: $(cat name) for $(cat want)"
  "$convert" high.pl --to kitty | "$convert" - --to pl | cmp -s - high.pl ||
    fail "code page 437 $bytes there and back"
  high=$((high + 1))
done
rm -f high.pl name want got weird.conf

# Bad input: exit code 2, the file and the line named, nothing written
# and an old file kept as it was.
cp abc.pl old.pl
printf 'color0 #000000\ncolor1 #12345\n' >bad.conf
set +e
"$convert" bad.conf --name old --force 2>err; rc=$?
set -e
[ $rc -eq 2 ] || fail "bad input exit $rc"
grep -q "^klvt-convert: bad.conf:2: '#12345' is no colour" err ||
  fail "bad input message: $(cat err)"
cmp old.pl abc.pl || fail "a failed conversion changed old.pl"
[ "$(ls | grep -c '\.pl')" -eq 4 ] || fail "left: $(ls)"
# The names DOS finds no file of are refused: the editor could not load it.
for args in "--name a@b" "--name x/y" "--name a.b" "--name a;b" "--name Nul" \
  "--to base16" "--to nothing" \
  "--from nothing --to kitty" "--to kitty --name x" "--to kitty --to foot" \
  "--into x.conf --to wezterm" "--to kitty --force" ""; do
  set +e
  # shellcheck disable=SC2086
  "$convert" kitty.conf $args >out 2>err; rc=$?
  set -e
  [ $rc -eq 2 ] || fail "'$args' exit $rc: $(cat err)"
  [ ! -s out ] || fail "'$args' wrote $(cat out)"
done
printf 'abc' >noat.pl
: >empty.conf
set +e
"$convert" noat.pl --from pl --to kitty 2>err; rc=$?
"$convert" missing.pl --to kitty 2>>err; rc2=$?
"$convert" noat.pl --to kitty 2>>err; rc3=$?
"$convert" empty.conf --to kitty 2>>err; rc4=$?
set -e
[ $rc -eq 2 ] && [ $rc2 -eq 2 ] && [ $rc3 -eq 2 ] && [ $rc4 -eq 2 ] ||
  fail "exit $rc $rc2 $rc3 $rc4"
grep -qx 'klvt-convert: empty.conf: the file is empty' err ||
  fail "empty: $(cat err)"
grep -q 'noat.pl: no "@" ends' err || fail "no @: $(cat err)"
grep -q 'missing.pl: No such file' err || fail "missing: $(cat err)"
grep -q 'noat.pl: not a palette in a format' err || fail "unknown: $(cat err)"

# A directory that cannot take the file: exit 1, nothing left behind.
mkdir locked
chmod 555 locked
if ! touch locked/probe 2>/dev/null; then
  set +e
  (cd locked && "$convert" ../kitty.conf --name abc 2>../err); rc=$?
  set -e
  [ $rc -eq 1 ] || fail "unwritable directory exit $rc"
  [ -z "$(ls locked)" ] || fail "left in locked: $(ls locked)"
fi
rm -f locked/probe

# The contrast table: plain numbers into a pipe.
"$convert" "$samples/abc.pl" --contrast >contrast
[ "$(wc -l <contrast)" -eq 27 ] || fail "contrast: $(cat contrast)"
[ "$(awk 'length > 80' contrast | wc -l)" -eq 0 ] || fail "contrast width"
if grep -q "$(printf '\033')" contrast; then fail "escapes in a pipe"; fi
# On a terminal each cell is drawn in its two colours: white (PC 15) on
# blue (PC 1, 0000aa) in the last row.
timeout 5 script -qec "'$convert' '$samples/abc.pl' --contrast" /dev/null \
  </dev/null >preview
grep -q "$(printf '\033')\[38;2;255;255;255;48;2;0;0;170m" preview ||
  fail "contrast preview: $(od -c preview | head)"

# No terminal at all.
set +e
setsid "$convert" --capture nocap </dev/null >/dev/null 2>err; rc=$?
setsid "$convert" --capture nocap --to kitty </dev/null >out 2>>err; rc2=$?
set -e
[ $rc -eq 1 ] && [ ! -e nocap.pl ] || fail "capture without a terminal: $rc"
[ $rc2 -eq 1 ] && [ ! -s out ] || fail "capture --to without a terminal: $rc2"
# --capture --to writes no file: --force has nothing to replace; the format
# must be one that is written. Refused before the terminal is asked.
for args in "--to kitty --force" "--to nothing" "--to base16" "--to kitty x"; do
  set +e
  # shellcheck disable=SC2086
  setsid "$convert" --capture nocap $args </dev/null >out 2>err; rc=$?
  set -e
  [ $rc -eq 2 ] && [ ! -s out ] || fail "--capture nocap $args: exit $rc"
done
set +e
setsid "$convert" --capture "$(printf 'a\303')" --to kitty </dev/null 2>err
rc=$?
set -e
[ $rc -eq 2 ] && grep -q 'must be UTF-8' err || fail "--capture --to bad UTF-8: $rc"

# A terminal that answers nothing (script(1) with no input): --apply sends
# sixteen OSC 4 sets of the levels klvt would set, --reset sixteen OSC 104
# of one colour each (mlterm takes a bare 104 as text to swallow), and a
# capture gives up within the bounded wait and writes no file.
timeout 5 script -qec "'$convert' --apply '$samples/tango.conf'" /dev/null \
  </dev/null >apply
grep -q "$(printf '\033')]4;1;rgb:cf/00/00$(printf '\033')" apply ||
  fail "apply: $(od -c apply | head)"
[ "$(grep -o "$(printf '\033')]4;[0-9]*;rgb:" apply | wc -l)" -eq 16 ] ||
  fail "apply count: $(od -c apply | head)"
timeout 5 script -qec "'$convert' --reset" /dev/null </dev/null >reset
[ "$(grep -o "$(printf '\033')]104;[0-9]*$(printf '\033')" reset | wc -l)" -eq 16 ] ||
  fail "reset: $(od -c reset)"
if grep -q "$(printf '\033')]104$(printf '\033')" reset; then
  fail "a bare OSC 104: $(od -c reset)"
fi
# The named colours back too: xterm's resets of its dynamic colours,
# never bare (mlterm swallows the text after a bare one).
for osc in 110 111 112 117 119; do
  grep -q "$(printf '\033')]$osc;$(printf '\033')" reset ||
    fail "no OSC $osc: $(od -c reset)"
done
# A theme's named colours go with the sixteen, at the same 6-bit levels
# (where a format klvt-convert reads gives them: kitty's, once it keeps
# them): #2e3436 as 6-bit 11 13 13 is 2c3434; the cursor text colour has
# no sequence a terminal takes.
{
  cat "$samples/tango.conf"
  printf 'background #2e3436\nforeground #d3d7cf\ncursor #ffffff\n'
  printf 'cursor_text_color #000000\nselection_background #3465a4\n'
  printf 'selection_foreground #eeeeec\n'
} >named.conf
if "$convert" named.conf --to kitty 2>/dev/null | grep -q '^background'; then
  timeout 5 script -qec "'$convert' --apply named.conf" /dev/null \
    </dev/null >named
  for set in '10;rgb:d3/d7/cf' '11;rgb:2c/34/34' '12;rgb:ff/ff/ff' \
    '17;rgb:34/65/a6' '19;rgb:ef/ef/ef'; do
    grep -q "$(printf '\033')]$set$(printf '\033')" named ||
      fail "--apply: no OSC $set: $(od -c named | head)"
  done
  [ "$(grep -o "$(printf '\033')]1[0-9];rgb:" named | wc -l)" -eq 5 ] ||
    fail "--apply: named colours: $(od -c named)"
else
  echo "skipped: klvt-convert's kitty format keeps no background yet, so --apply's named colours are not checked"
fi
TERM=linux timeout 5 script -qec "'$convert' --reset" /dev/null </dev/null \
  >linux
grep -q "$(printf '\033')]R" linux || fail "Linux console reset: $(od -c linux)"
set +e
timeout 5 script -qec "'$convert' --capture silent" /dev/null </dev/null \
  >silent; rc=$?
set -e
grep -q 'reported none of its colours' silent || fail "silent: $(cat silent)"
[ ! -e silent.pl ] || fail "silent.pl written"
set +e
timeout 5 script -qec "'$convert' --capture silent --to kitty >silent.kitty" \
  /dev/null </dev/null >silent
set -e
grep -q 'reported none of its colours.*; the kitty output not written' silent ||
  fail "silent --to: $(cat silent)"
[ ! -s silent.kitty ] || fail "silent --to wrote $(cat silent.kitty)"

# The format is found from the structure; when another format reads the
# file too, the one taken is named.
"$convert" "$samples/tango-base24.yaml" --to kitty >base24.conf 2>err
grep -q 'color9 #ef2929' base24.conf || fail "base24: $(cat base24.conf)"
grep -q 'read as base24 (it reads as base16 too' err || fail "base24: $(cat err)"
# foot's light theme when asked, the dark one otherwise.
"$convert" "$samples/tango-dark-vga-light-foot.ini" --variant light \
  --to kitty >light.conf
grep -q 'color1 #aa0000' light.conf || fail "--variant light: $(cat light.conf)"
"$convert" "$samples/tango-dark-vga-light-foot.ini" --to kitty >dark.conf
grep -q 'color1 #cc0000' dark.conf || fail "dark: $(cat dark.conf)"
# A settings file's scheme by --scheme; a name it lacks is refused with
# the names it has, --variant where its default profile names one scheme
# and --scheme for a format of one scheme are refused.
"$convert" "$samples/tango-settings.json" --scheme Campbell --to kitty \
  >campbell.conf
grep -q 'color1 #c50f1f' campbell.conf || fail "--scheme: $(cat campbell.conf)"
set +e
"$convert" "$samples/tango-settings.json" --scheme Nope --to kitty >out 2>err
rc=$?
"$convert" "$samples/tango-settings.json" --variant light --to kitty >>out \
  2>>err
rc2=$?
"$convert" "$samples/tango.conf" --scheme Tango --to kitty >>out 2>>err
rc3=$?
set -e
[ $rc -eq 2 ] && [ $rc2 -eq 2 ] && [ $rc3 -eq 2 ] && [ ! -s out ] ||
  fail "--scheme, --variant refused: $rc $rc2 $rc3"
grep -q "tango-settings.json: no scheme 'Nope' here; the file's schemes are 'Campbell', 'Tango'" err &&
  grep -q 'tango-settings.json: .*pair: --variant does not apply' err &&
  grep -q 'kitty files keep one scheme: --scheme does not apply' err ||
  fail "--scheme, --variant refused: $(cat err)"
# A theme missing colours: kitty's defaults, named on stderr; --strict
# refuses and writes nothing.
"$convert" "$samples/half-tango.conf" --name half 2>err
[ -f half.pl ] && grep -q 'filled with kitty.s defaults: color8 #767676' err ||
  fail "filled: $(cat err)"
set +e
"$convert" "$samples/half-tango.conf" --strict --name strict 2>err; rc=$?
"$convert" "$samples/half-tango.conf" --variant grey --to kitty 2>>err; rc2=$?
set -e
[ $rc -eq 2 ] && [ $rc2 -eq 2 ] && [ ! -e strict.pl ] || fail "--strict $rc $rc2"
grep -q 'half-tango.conf: colours are missing: color8, .*--strict' err ||
  fail "--strict: $(cat err)"

# The new readers' malformed files: exit 2, the file and its line, no
# file written.
printf '[colors-dark]\nregular0=00000g # black\n' >bad-foot.ini
printf '*color0: #000000\n/* not closed\n*color1: red\n' >bad.Xresources
printf '{\n// a comment\n"black": "#00000",\n}\n' >bad.json
printf 'color0 #000000\ncolor1 notacolour\n' >bad-name.conf
printf "base00: '000000'\nbase12: 'zz'\nbase08: 'aa0000'\n" >bad24.yaml
for case in "bad-foot.ini:2: '00000g' is no colour" \
  'bad.json:3: "black": .#00000. is no colour' \
  "bad-name.conf:2: 'notacolour' is no colour: no such colour name" \
  "bad24.yaml:2: 'zz' is no colour"; do
  file=${case%%:*}
  set +e
  "$convert" "$file" --name newbad 2>err; rc=$?
  set -e
  [ $rc -eq 2 ] || fail "$file exit $rc: $(cat err)"
  [ ! -e newbad.pl ] || fail "$file wrote newbad.pl"
  grep -q "^klvt-convert: $case" err || fail "$file: $(cat err)"
done
set +e
"$convert" bad.Xresources --from xresources --name newbad 2>err; rc=$?
set -e
[ $rc -eq 2 ] && [ ! -e newbad.pl ] || fail "unclosed comment exit $rc"
grep -q '^klvt-convert: bad.Xresources:2: a comment "/\*" is not closed' err ||
  fail "unclosed comment: $(cat err)"
printf 'bplist00\001\002garbage' >bad.itermcolors
set +e
"$convert" bad.itermcolors --from itermcolors --name newbad 2>err; rc=$?
set -e
[ $rc -eq 2 ] && [ ! -e newbad.pl ] || fail "binary plist exit $rc"
grep -q 'bad.itermcolors: a binary property list that cannot be read' err ||
  fail "binary plist: $(cat err)"
# Nothing reads the file: one line says what each format expected.
printf 'color0: nothing\n[x\n' >nothing.txt
set +e
"$convert" nothing.txt --to kitty 2>err; rc=$?
set -e
[ $rc -eq 2 ] && [ "$(wc -l <err)" -eq 1 ] || fail "nothing: $rc $(cat err)"
grep -q "kitty: line 1: expected 'option value'" err || fail "nothing: $(cat err)"
grep -q "foot: line 1: expected 'key=value'" err || fail "nothing: $(cat err)"

# A FIFO is read when its writer comes; one that nobody writes to is
# refused after a few seconds instead of waited on for ever.
mkfifo fifo
set +e
timeout 10 "$convert" fifo --to kitty >out 2>err; rc=$?
set -e
[ $rc -eq 2 ] && [ ! -s out ] || fail "a FIFO with no writer: exit $rc"
grep -qx 'klvt-convert: fifo: a FIFO that nothing wrote to in 5 s' err ||
  fail "a FIFO with no writer: $(cat err)"
(sleep 1 && cat "$samples/abc.pl" >fifo) &
timeout 10 "$convert" fifo --to kitty >out || fail "a FIFO with a writer"
wait
cmp out kitty.conf || fail "from a FIFO: $(cat out)"
# A table that never reached standard output is no success.
set +e
"$convert" "$samples/abc.pl" --contrast >&- 2>err; rc=$?
set -e
[ $rc -eq 1 ] && grep -qx 'klvt-convert: standard output: not written' err ||
  fail "--contrast to a closed output: $rc $(cat err)"
# An empty value is a missing one, named as such.
for opt in --to --from --into --apply --variant; do
  set +e
  "$convert" "$samples/abc.pl" "$opt" "" >out 2>err; rc=$?
  set -e
  [ $rc -eq 2 ] && [ ! -s out ] || fail "$opt '': exit $rc"
  grep -qx "klvt-convert: $opt needs a value; see --help" err ||
    fail "$opt '': $(cat err)"
done
# Each file on the command line counts, --apply's too.
set +e
"$convert" "$samples/abc.pl" --apply "$samples/abc.pl" 2>err; rc=$?
set -e
[ $rc -eq 2 ] && grep -qx 'klvt-convert: one file at a time; see --help' err ||
  fail "two files with --apply: $rc $(cat err)"

echo "klvt-convert command line: passed"
