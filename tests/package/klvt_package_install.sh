#!/bin/sh
# The Debian package installed as a user installs it: dpkg -i, the
# installed programs run once, dpkg -r, dpkg -i again and dpkg -P, with
# nothing of the package left after either. It takes the .deb that
# klvt_package.sh made. Installing needs root; elsewhere the test says so
# and is skipped, and it is skipped where klvt is installed already, which
# it would remove.
#   klvt_package_install.sh SOURCE BUILD
set -eu
source=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the .deb with dpkg needs root"
  exit 77
fi
deb=$(cat "$build.package" 2>/dev/null) && [ -f "$deb" ] ||
  fail "no .deb from klvt_package.sh in $build.package"
# One run at a time on this machine, from whichever tree.
exec 9>/run/lock/klvt_package.lock
flock -w 600 9 || fail "another run of this test holds /run/lock/klvt_package.lock"
if dpkg-query -W -f='${Status}' klvt 2>/dev/null | grep -q "ok installed"; then
  echo "skipped: klvt is installed on this machine; the test would remove it"
  exit 77
fi

# dpkg takes one client at a time; wait while another holds its lock.
run_dpkg() {
  tries=0
  while ! dpkg "$@" >"$build.dpkg" 2>&1; do
    grep -q 'lock' "$build.dpkg" && [ $tries -lt 60 ] ||
      fail "dpkg $*: $(cat "$build.dpkg")"
    tries=$((tries + 1))
    sleep 1
  done
}
trap 'dpkg -P klvt >/dev/null 2>&1 || true' EXIT
installed="/usr/bin/klvt /usr/bin/klvt-convert /usr/bin/klvt-run
  /usr/share/klvt/KLVT.COM /usr/share/man/man1/klvt.1.gz
  /usr/share/man/man1/klvt-convert.1.gz /usr/share/man/man1/klvt-run.1.gz
  /usr/share/doc/klvt/copyright /usr/share/doc/klvt/changelog.gz"
run_dpkg -i "$deb"
for f in $installed; do
  [ -e "$f" ] || fail "not installed: $f"
done
dpkg-query -W -f='${Depends}' klvt | grep -q libyaml-cpp ||
  fail "the package's dependencies: $(dpkg-query -W -f='${Depends}' klvt)"
[ "$(man -w klvt-convert)" = /usr/share/man/man1/klvt-convert.1.gz ] ||
  fail "man does not find klvt-convert's page: $(man -w klvt-convert 2>&1)"
cd /
klvt '?' </dev/null >"$build.usage" 2>&1 || fail "klvt ? exit $?"
grep -q '^KLVT default          : set all colors with default values$' \
  "$build.usage" || fail "klvt ?: $(cat "$build.usage")"
klvt-convert "$source/tests/convert/samples/abc.pl" --to kitty \
  >"$build.kitty" || fail "klvt-convert exit $?"
grep -q '^color12 #5555ff$' "$build.kitty" || fail "$(cat "$build.kitty")"
klvt-run --com /usr/share/klvt/KLVT.COM --screen status >"$build.status" ||
  fail "klvt-run --com exit $?"
grep -q '^Color  1:  Red:  0 Green:  0 Blue: 42 *$' "$build.status" ||
  fail "klvt-run --com --screen status: $(cat "$build.status")"

gone() {
  for f in $installed /usr/share/klvt /usr/share/doc/klvt; do
    [ ! -e "$f" ] || fail "$f is left after dpkg $1"
  done
}
run_dpkg -r klvt
gone -r
run_dpkg -i "$deb"
run_dpkg -P klvt
gone -P
dpkg-query -W -f='${Status}' klvt 2>/dev/null | grep -q "ok installed" &&
  fail "klvt is still installed after dpkg -P"
trap - EXIT
echo "$(basename "$deb") installs, runs, and goes with dpkg -r and dpkg -P"
