#!/bin/sh
# Run inside a terminal: asks it for colours 0 to 15 with OSC 4 and writes
# them to $1 as "n rrggbb" lines, and for its foreground and background
# with OSC 10 and 11, written to $1.named as "foreground rrggbb" and
# "background rrggbb" lines (none where it does not answer); the high
# byte of each component as the terminal reports it (rgb:rr/gg/bb or
# rgb:rrrr/gggg/bbbb). The queries end with a device attributes request,
# which every terminal answers after the others: its reply ends the
# reading, five quiet seconds at the most.
out=$1
saved=$(stty -g)
stty raw -echo min 0 time 50
n=0
while [ $n -lt 16 ]; do
  printf '\033]4;%d;?\033\\' $n
  n=$((n + 1))
done
printf '\033]10;?\033\\\033]11;?\033\\\033[c'
: >"$out.raw"
esc=$(printf '\033')
until grep -q "$esc\[?[0-9;]*c" "$out.raw"; do
  size=$(wc -c <"$out.raw")
  dd bs=256 count=1 >>"$out.raw" 2>/dev/null
  [ "$(wc -c <"$out.raw")" -gt "$size" ] || break
done
stty "$saved"
hex='\([0-9a-fA-F][0-9a-fA-F]\)[0-9a-fA-F]*'
tr '\033\007' '\n\n' <"$out.raw" |
  sed -n "s|^]4;\([0-9]*\);rgb:$hex/$hex/$hex.*|\1 \2\3\4|p" |
  tr 'A-F' 'a-f' >"$out.tmp"
tr '\033\007' '\n\n' <"$out.raw" |
  sed -n -e "s|^]10;rgb:$hex/$hex/$hex.*|foreground \1\2\3|p" \
    -e "s|^]11;rgb:$hex/$hex/$hex.*|background \1\2\3|p" |
  tr 'A-F' 'a-f' >"$out.named"
mv "$out.tmp" "$out"
