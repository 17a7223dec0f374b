#!/bin/sh
# klvt-run as a script would use it: the machine carried between two runs
# in a state file, and the dumps.
set -eu
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$run" --state "$dir/pc" 4 63 20 0 || fail "set exited $?"
"$run" --state "$dir/pc" --screen status >"$dir/out" || fail "status exited $?"
grep -q '^Color  4:  Red: 63 Green: 20 Blue:  0 *$' "$dir/out" ||
  fail "status after set: $(cat "$dir/out")"
"$run" --state "$dir/pc" --dac default >"$dir/dac"
[ "$(sed -n 5p "$dir/dac")" = "4 42 0 0" ] || fail "default: $(cat "$dir/dac")"
[ "$(wc -l <"$dir/dac")" -eq 16 ] || fail "16 DAC lines"
"$run" --cells ? | head -2 | grep -q '^   0707' || fail "cells"
"$run" --help | grep -q -- '--keys' || fail "help"
set +e
"$run" --bogus >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown option"
"$run" --keys 'Nonsense' >/dev/null 2>&1; [ $? -eq 2 ] || fail "bad key name"
echo "klvt-run cli: 1 passed, 0 failed"
