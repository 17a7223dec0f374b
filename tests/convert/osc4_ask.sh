#!/bin/sh
# Run inside a terminal: asks it for colours 0 to 15 with OSC 4 and writes
# them to $1 as "n rrggbb" lines, the high byte of each component as the
# terminal reports it (rgb:rr/gg/bb or rgb:rrrr/gggg/bbbb). The queries end
# with a device attributes request, which every terminal answers after the
# others: its reply ends the reading, five quiet seconds at the most.
out=$1
saved=$(stty -g)
stty raw -echo min 0 time 50
n=0
while [ $n -lt 16 ]; do
  printf '\033]4;%d;?\033\\' $n
  n=$((n + 1))
done
printf '\033[c'
: >"$out.raw"
esc=$(printf '\033')
until grep -q "$esc\[?[0-9;]*c" "$out.raw"; do
  size=$(wc -c <"$out.raw")
  dd bs=256 count=1 >>"$out.raw" 2>/dev/null
  [ "$(wc -c <"$out.raw")" -gt "$size" ] || break
done
stty "$saved"
tr '\033\007' '\n\n' <"$out.raw" |
  sed -n 's|^]4;\([0-9]*\);rgb:\([0-9a-fA-F][0-9a-fA-F]\)[0-9a-fA-F]*/\([0-9a-fA-F][0-9a-fA-F]\)[0-9a-fA-F]*/\([0-9a-fA-F][0-9a-fA-F]\).*|\1 \2\3\4|p' |
  tr 'A-F' 'a-f' >"$out.tmp"
mv "$out.tmp" "$out"
