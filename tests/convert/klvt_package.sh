#!/bin/sh
# The Debian package: a release build made into a .deb by CPack, installed
# with dpkg, and the installed klvt and klvt-convert run once. Installing
# needs root; elsewhere the test says so and is skipped. The package is
# removed again afterwards unless it was installed before.
set -eu
source=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the .deb with dpkg needs root"
  exit 77
fi
command -v dpkg >/dev/null || { echo "skipped: no dpkg here"; exit 77; }
had=no
dpkg-query -W -f='${Status}' klvt 2>/dev/null | grep -q "ok installed" && had=yes

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKLVT_TESTS=OFF >"$build.log" 2>&1 || fail "configure: $(tail "$build.log")"
cmake --build "$build" >>"$build.log" 2>&1 || fail "build: $(tail "$build.log")"
(cd "$build" && cpack >>"$build.log" 2>&1) || fail "cpack: $(tail "$build.log")"
deb=$(ls "$build"/klvt_*.deb)
[ "$had" = yes ] || trap 'dpkg -r klvt >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb" >>"$build.log" 2>&1 || fail "dpkg -i: $(tail "$build.log")"

for f in /usr/bin/klvt /usr/bin/klvt-convert /usr/bin/klvt-run \
  /usr/share/klvt/KLVT.COM /usr/share/man/man1/klvt.1 \
  /usr/share/man/man1/klvt-convert.1 /usr/share/man/man1/klvt-run.1; do
  [ -e "$f" ] || fail "not installed: $f"
done
dpkg-query -W -f='${Depends}' klvt | grep -q libyaml-cpp ||
  fail "the package's dependencies: $(dpkg-query -W -f='${Depends}' klvt)"
cd /
klvt '?' </dev/null >"$build.usage" 2>&1 || fail "klvt ? exit $?"
grep -q '^KLVT default          : set all colors with default values$' \
  "$build.usage" || fail "klvt ?: $(cat "$build.usage")"
klvt-convert "$source/tests/convert/samples/abc.pl" --to kitty \
  >"$build.kitty" || fail "klvt-convert exit $?"
grep -q '^color12 #5555ff$' "$build.kitty" || fail "$(cat "$build.kitty")"
echo "the .deb installs and runs: $(basename "$deb"), $(wc -c <"$deb") bytes"
