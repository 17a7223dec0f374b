#!/bin/sh
# klvt-run as a script would use it: the machine carried between two runs
# in a state file, the dumps, and the same runs on KLVT.COM (--com), whose
# saved machines must equal the built-in program's byte for byte.
# Usage: klvt_run_cli.sh klvt-run KLVT.COM
set -eu
run=$1
com=$2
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
"$run" --com "$dir/none.com" status >/dev/null 2>&1; [ $? -eq 70 ] ||
  fail "a missing KLVT.COM"
# Files that are no files, and bad values: refused at once with a message,
# never read for ever (/dev/zero) or waited on (a FIFO nobody opens).
mkfifo "$dir/fifo"
for args in "--com $dir" "--com /dev/zero" "--com $dir/fifo" \
  "--state $dir" "--state $dir/fifo" "--png $dir/fifo" \
  "--dir $dir/none" "--free-memory -1" "--free-memory 12x" "--com=" \
  "--state=" "--png=" "--dir="; do
  # An option written with "=" stands for the option with an empty value.
  # shellcheck disable=SC2086
  case $args in
  *=) set -- "${args%=}" "" ;;
  *) set -- $args ;;
  esac
  timeout 10 "$run" "$@" status >/dev/null 2>"$dir/err"
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' exit $rc: $(cat "$dir/err")"
  grep -q '^klvt-run: ' "$dir/err" || fail "'$args' said nothing"
done
timeout 10 "$run" --png "$dir/fifo" status 2>"$dir/err"
grep -qx "klvt-run: cannot write $dir/fifo: nothing reads it" "$dir/err" ||
  fail "--png FIFO: $(cat "$dir/err")"
# Dumps to a closed standard output are a failure, not a success.
for dump in --screen --cells --dac; do
  "$run" "$dump" status >&- 2>"$dir/err"
  rc=$?
  [ $rc -eq 2 ] && grep -q '^klvt-run: cannot write the output' "$dir/err" ||
    fail "$dump to a closed output: $rc $(cat "$dir/err")"
done
# With a reader the FIFO takes the picture.
timeout 10 cat "$dir/fifo" >"$dir/fifo.png" &
reader=$!
sleep 0.5
timeout 10 "$run" --png "$dir/fifo" status || fail "--png FIFO with a reader"
wait $reader
[ "$(head -c 4 "$dir/fifo.png" | od -An -c | tr -d ' ')" = '211PNG' ] ||
  fail "the FIFO's picture"

# both CASE OPTIONS...: the run on the built-in program and on KLVT.COM,
# each on a fresh machine, must end alike and leave the same machine.
both() {
  name=$1
  shift
  rm -f "$dir/host" "$dir/com"
  "$run" --state "$dir/host" "$@" >"$dir/host.out" 2>&1
  host=$?
  "$run" --com "$com" --state "$dir/com" "$@" >"$dir/com.out" 2>&1
  dos=$?
  [ "$host" -eq "$dos" ] || fail "$name: exit $host, KLVT.COM $dos"
  cmp -s "$dir/host" "$dir/com" || fail "$name: the saved machines differ"
  cmp -s "$dir/host.out" "$dir/com.out" || fail "$name: the output differs"
}
both "status" --screen status
both "set" 4 63 20 0
both "desktop" --keys 'Down Tab Right Right Esc "y"'
both "desktop waiting" --keys 'Down Tab Right' --cells
both "low memory" --free-memory 255 --keys 'Alt Enter' --screen
both "break" --keys 'Down Break'
echo "klvt-run cli: 1 passed, 0 failed"
