#!/bin/sh
# Run inside a terminal: asks it for colours 0 to 15 with OSC 4 and writes
# them to $1 as "n rrggbb" lines, the high byte of each component as the
# terminal reports it (rgb:rr/gg/bb or rgb:rrrr/gggg/bbbb).
out=$1
saved=$(stty -g)
stty raw -echo min 0 time 20
n=0
while [ $n -lt 16 ]; do
  printf '\033]4;%d;?\033\\' $n
  n=$((n + 1))
done
# Nothing for two seconds ends the read.
cat >"$out.raw"
stty "$saved"
tr '\033\007' '\n\n' <"$out.raw" |
  sed -n 's|^]4;\([0-9]*\);rgb:\([0-9a-fA-F][0-9a-fA-F]\)[0-9a-fA-F]*/\([0-9a-fA-F][0-9a-fA-F]\)[0-9a-fA-F]*/\([0-9a-fA-F][0-9a-fA-F]\).*|\1 \2\3\4|p' |
  tr 'A-F' 'a-f' >"$out.tmp"
mv "$out.tmp" "$out"
