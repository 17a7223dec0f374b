#!/bin/sh
# klvt's command line with no terminal, under bad arguments: what the
# program sees of an overlong line, and that it ends at once.
# Usage: klvt_cli.sh klvt
set -eu
klvt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# DOS passes on 126 characters of the command line. Blanks past that
# leave a line with no word: the desktop, which needs a terminal, not a
# command run as the desktop with nobody to type.
blanks=$(printf '%130s' '')
set +e
timeout 10 setsid "$klvt" "$blanks" status </dev/null >"$dir/out" 2>"$dir/err"
rc=$?
set -e
[ $rc -eq 1 ] || fail "blanks then status: exit $rc: $(cat "$dir/err")"
grep -qx 'klvt: the command line is cut to its first 126 characters, as DOS passes it on' \
  "$dir/err" || fail "no word about the cut: $(cat "$dir/err")"
grep -qx 'klvt: the desktop needs a terminal' "$dir/err" ||
  fail "blanks then status: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "blanks then status wrote $(cat "$dir/out")"

# One word of 100 KB is one argument that names no command: the usage text.
long=$(head -c 100000 /dev/zero | tr '\0' 9)
timeout 10 setsid "$klvt" "$long" </dev/null >"$dir/out" 2>"$dir/err" ||
  fail "a long word: exit $?"
grep -q '^KLVT ? or KLVT /?     : show this message$' "$dir/out" ||
  fail "a long word: $(cat "$dir/out")"
grep -q 'cut to its first 126' "$dir/err" || fail "a long word: no word"
echo "klvt cli: passed"
