#!/bin/sh
# KLVT.COM's size and work: the file, the memory it keeps (with BSS and
# stack, against the 60 KB it may take), and the emulated instructions of
# its commands. Usage: bench/com.sh [build directory], default build/test.
set -eu
build=${1:-build/test}
com=$build/KLVT.COM
map=$build/KLVT.map
cmake --build "$build" --target klvt_com klvt-com-count >/dev/null
file=$(wc -c <"$com")
top=$(awk '$2 == "__stack_top" { print $1 }' "$map")
kept=$(printf '%d' "$top")
printf 'KLVT.COM file                      %10d bytes\n' "$file"
printf 'KLVT.COM in memory (PSP to stack)  %10d bytes of %d\n' "$kept" 61440
"$build/tests/klvt-com-count" "$com" "$map"
