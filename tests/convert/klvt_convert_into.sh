#!/bin/sh
# klvt-convert --into: the palette kept in each terminal's configuration
# file between two marked lines, that block replaced on the next run with
# every other byte kept, the file before it left as CONFIG~, and a file it
# must not touch (a link, read-only, a directory, two blocks, UTF-16) left
# as it was with a message.
set -eu
convert=$1
samples=$2
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
cd "$dir"
fail() { echo "FAIL: $*"; exit 1; }

# A config: the user's lines before (in alacritty's YAML a colors: of
# theirs, which the block goes into); after the first run, more lines of
# theirs after the block; then a second run with another palette.
# config, lines before, lines after, what the block holds of Tango's red.
while read -r config before after red; do
  printf "$before" >"$config"
  cp "$config" original
  "$convert" "$samples/abc.pl" --into "$config" 2>err ||
    fail "$config: $(cat err)"
  cmp "$config~" original || fail "$config~ is not the file before"
  printf "$after" >>"$config"
  cp "$config" first
  "$convert" "$samples/tango.conf" --into "$config" 2>err ||
    fail "$config again: $(cat err)"
  cmp "$config~" first || fail "$config~ is not the file of the first run"
  [ "$(grep -c 'klvt-convert palette begin' "$config")" -eq 1 ] &&
    [ "$(grep -c 'klvt-convert palette end' "$config")" -eq 1 ] ||
    fail "$config: not one block: $(cat "$config")"
  grep -q "^ *$(printf "$red")\$" "$config" || fail "$config: no Tango: $(cat "$config")"
  # Outside the block, the bytes of the user's file.
  sed '/klvt-convert palette begin/,/klvt-convert palette end/d' "$config" \
    >outside
  printf "$before$after" >expected
  cmp outside expected || fail "$config: outside the block: $(od -c outside)"
  [ "$(ls | grep -c XXX)" -eq 0 ] || fail "left: $(ls)"
  rm -f "$config" "$config~"
done <<'END'
kitty.conf font_size\t11\n#\tmine\n cursor\t#ff0000\n color1\040#cc0000
foot.ini [main]\nfont=monospace:size=9\n [mouse]\nhide-when-typing=yes\n regular1=cc0000
alacritty.yml font:\n\040\040size:\0409.0\ncolors:\n\040\040\040\040primary:\n\040\040\040\040\040\040\040\040foreground:\040'#ffffff'\n window:\n\040\040opacity:\0400.9\n red:\040'#cc0000'
alacritty.toml [font]\nsize\040=\0409\n [window]\nopacity\040=\0400.9\n red\040=\040"#cc0000"
.Xresources XTerm*scrollBar:\040false\n URxvt*font:\040xft:mono\n \\*color1:\040#cc0000
marked.conf \357\273\277font_size\t11\n #\tmine\n color1\040#cc0000
END

# A config named by --to where its name says nothing, and a new one.
printf 'font_size 11\n' >mine
"$convert" "$samples/abc.pl" --into mine --to kitty
grep -q '^color4 #0000aa$' mine || fail "--to kitty: $(cat mine)"
"$convert" "$samples/abc.pl" --into new.ini
[ ! -e new.ini~ ] && grep -q '^regular4=0000aa$' new.ini || fail "new: $(ls)"

# What the block cannot win against is said: in X resources a more
# particular name; a line of the user's that klvt-convert cannot read.
printf 'XTerm*color1: #000000\n' >.Xresources
"$convert" "$samples/abc.pl" --into .Xresources 2>err
grep -q '^klvt-convert: .Xresources:1: XTerm\*color1 is more particular' err ||
  fail "XTerm*color1: $(cat err)"
printf 'color1 #12345\n' >odd.conf
"$convert" "$samples/abc.pl" --into odd.conf 2>err
grep -q '^klvt-convert: odd.conf:1: beyond klvt-convert' err &&
  grep -q '^color4 #0000aa$' odd.conf || fail "odd.conf: $(cat err)"
rm -f .Xresources .Xresources~ odd.conf

# Windows Terminal's settings.json: the scheme of the palette's name
# replaced in "schemes", comments and all else kept.
cat >settings.json <<'END'
// Windows Terminal's own settings
{
    "defaultProfile": "{x}", // the user's
    "schemes": [
        {
            "name": "Campbell"
        }
    ],
    "profiles": { "list": [] }
}
END
"$convert" "$samples/abc.pl" --into settings.json 2>err
"$convert" "$samples/tango.conf" --into settings.json 2>err
sed 's/Tango/abc/' "$samples/tango.conf" >abc-tango.conf
"$convert" abc-tango.conf --into settings.json 2>err
grep -q '"colorScheme": "abc"' err || fail "settings.json note: $(cat err)"
[ "$(grep -c '"name": "abc"' settings.json)" -eq 1 ] &&
  [ "$(grep -c '"name": "Tango"' settings.json)" -eq 1 ] &&
  [ "$(grep -c '"red": "#cc0000"' settings.json)" -eq 2 ] ||
  fail "settings.json: $(cat settings.json)"
sed -n '1,3p;$p' settings.json >ends
printf '%s\n' "// Windows Terminal's own settings" "{" \
  '    "defaultProfile": "{x}", // the user'"'"'s' "}" >expected
cmp ends expected || fail "settings.json's own lines: $(cat ends)"
# As Notepad saves it, with the byte order mark first: the mark stays.
printf '\357\273\277{\n    "schemes": []\n}\n' >marked.json
"$convert" "$samples/abc.pl" --into marked.json --to windows-terminal 2>err ||
  fail "marked.json: $(cat err)"
[ "$(head -c 4 marked.json | od -An -c | tr -d ' ')" = '357273277{' ] &&
  grep -q '"name": "abc"' marked.json || fail "marked.json: $(od -c marked.json)"

# As Windows saves it: CR LF lines, none after the last. A scheme of the
# palette's name keeps the keys the palette gives no colour of.
printf '{\r\n    "schemes": [\r\n        {\r\n            "name": "abc",\r\n            "cursorColor": "#123456",\r\n            "mine": true\r\n        }\r\n    ]\r\n}' >crlf.json
"$convert" "$samples/abc.pl" --into crlf.json 2>err || fail "crlf.json: $(cat err)"
[ "$(sed -n '/\r$/!p' crlf.json)" = "}" ] ||
  fail "crlf.json's line ends: $(od -c crlf.json)"
grep -q '"cursorColor": "#123456",' crlf.json && grep -q '"mine": true' crlf.json &&
  grep -q '"red": "#aa0000"' crlf.json && grep -q '"background": "#000000"' crlf.json ||
  fail "crlf.json: $(cat crlf.json)"
grep -q 'crlf.json: windows-terminal files must have background, foreground' err ||
  fail "crlf.json: $(cat err)"

# What --into leaves alone, with the reason, exit 1 and no CONFIG~.
printf 'font_size 11\n' >target.conf
ln -s target.conf link.conf
mkdir folder.conf
cp target.conf readonly.conf
chmod 444 readonly.conf
"$convert" "$samples/abc.pl" --into target.conf
cp target.conf twice.conf
cat target.conf >>twice.conf
printf '# klvt-convert palette begin\ncolor0 #000000\n' >open.conf
printf 'x\n' >unknown
{ cat target.conf; echo 'color1 #000000'; } >after.conf
printf '[colors.normal]\nred = "#000000"\n' >own.toml
# As Windows PowerShell's ">" saves it: UTF-16 with its byte order mark.
printf '\377\376f\000o\000n\000t\000_\000s\000i\000z\000e\000 \0001\000\n\000' >utf16.conf
printf 'colors:\n  normal:\n    black: "#000000"\n' >own.yml
for case in "link.conf:symbolic link" "folder.conf:a directory" \
  "readonly.conf:read-only" "twice.conf:22: a second klvt-convert block" \
  "open.conf:1: a klvt-convert block begins here and never ends" \
  "unknown:cannot tell which terminal" \
  "own.yml:2: colors: sets normal colours of its own" \
  "after.conf: the file sets colours of its own after the klvt-convert block" \
  "own.toml:.*would not load: .*cannot redefine" \
  "utf16.conf: UTF-16 text, and klvt-convert writes into UTF-8 files only"; do
  config=${case%%:*}
  says=${case#*:}
  [ -d "$config" ] || cp "$config" before
  set +e
  "$convert" "$samples/tango.conf" --into "$config" 2>err
  rc=$?
  set -e
  [ $rc -eq 1 ] || fail "$config: exit $rc"
  grep -q "^klvt-convert: $config:.*$says" err ||
    grep -q "^klvt-convert: $config: $says" err || fail "$config: $(cat err)"
  [ -d "$config" ] || cmp -s "$config" before || fail "$config was changed"
  [ ! -e "$config~" ] || fail "$config~ written"
done
[ -L link.conf ] || fail "link.conf is no link now"
echo "klvt-convert --into: passed"
