#!/bin/sh
# The Debian package as a user makes it: `./dev package` into a build
# directory that an earlier build left configured otherwise, lintian on the
# .deb (no errors, no warnings), and what the .deb holds. The path of the
# .deb goes into BUILD.package for klvt_package_install.sh.
#   klvt_package.sh SOURCE BUILD KLVT.COM
set -eu
source=$1
build=$2
com=$3
fail() { echo "FAIL: $*"; exit 1; }
rm -f "$build.package"

# What an earlier build may have left: klvt-convert off, a debug build
# under the sanitizers. None of it may reach the package.
rm -rf "$build"
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKLVT_CONVERT=OFF -DKLVT_SANITIZE=ON -DKLVT_TESTS=OFF >"$build.log" 2>&1 ||
  fail "configure: $(tail "$build.log")"
"$source/dev" package "$build" >"$build.log" 2>&1 ||
  fail "./dev package: $(tail -20 "$build.log")"
deb=$(tail -n 1 "$build.log")
[ -f "$deb" ] || fail "./dev package named no .deb: $(tail "$build.log")"

lintian --display-info "$deb" >"$build.lintian" 2>"$build.lintian-stderr" ||
  fail "lintian: $(cat "$build.lintian" "$build.lintian-stderr")"
! grep -E '^[EW]: ' "$build.lintian" || fail "lintian has errors or warnings"

# What the .deb holds: the programs stripped and hardened, the manual pages
# and the changelog compressed, KLVT.COM exactly as the 16-bit build makes
# it whatever the host programs are built with.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$build.contents"
for f in usr/bin/klvt usr/bin/klvt-run usr/bin/klvt-convert \
  usr/share/klvt/KLVT.COM usr/share/man/man1/klvt.1.gz \
  usr/share/man/man1/klvt-run.1.gz usr/share/man/man1/klvt-convert.1.gz \
  usr/share/doc/klvt/copyright usr/share/doc/klvt/changelog.gz; do
  grep -qx "$f" "$build.contents" || fail "not in the .deb: $f"
done
tree=$build.tree
rm -rf "$tree"
dpkg-deb -x "$deb" "$tree"
cmp "$tree/usr/share/klvt/KLVT.COM" "$com" ||
  fail "the packaged KLVT.COM is not the one the 16-bit build makes"
for program in klvt klvt-run klvt-convert; do
  elf=$tree/usr/bin/$program
  readelf -S -W "$elf" | grep -q '\.symtab' && fail "$program is not stripped"
  readelf -d -W "$elf" | grep 'FLAGS_1' | grep -q ' NOW' ||
    fail "$program is not bound at start-up (-z now)"
  readelf -d -W "$elf" | grep 'FLAGS_1' | grep -q ' PIE' ||
    fail "$program is not position independent"
  readelf -l -W "$elf" | grep -q 'GNU_RELRO' ||
    fail "$program has no read-only relocations (-z relro)"
  symbols=$(readelf --dyn-syms -W "$elf")
  echo "$symbols" | grep -q ' __stack_chk_fail' ||
    fail "$program has no stack protector"
  echo "$symbols" | grep -q ' __[a-z]*printf_chk' ||
    fail "$program calls no fortified functions"
  echo "$symbols" | grep -q ' __asan' && fail "$program is built with ASan"
done
for gz in usr/share/man/man1/klvt.1.gz usr/share/doc/klvt/changelog.gz; do
  gzip -t "$tree/$gz" || fail "$gz is not gzip"
done
# The changelog's newest entry is the version being packaged.
zcat "$tree/usr/share/doc/klvt/changelog.gz" >"$build.changelog"
logged=$(dpkg-parsechangelog -l "$build.changelog" -S Version)
version=$(dpkg-deb -f "$deb" Version)
[ "$logged" = "$version" ] ||
  fail "the changelog's newest entry is $logged, the package $version"
# The copyright file is machine-readable: its first line names the format,
# and every licence a Files paragraph names by its short name alone has a
# paragraph of its own with the text.
copyright=$tree/usr/share/doc/klvt/copyright
[ "$(head -n 1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file's first line: $(head -n 1 "$copyright")"
missing=$(awk '
  /^$/ { paragraph++; next }
  /^Files:/ { files[paragraph] = 1 }
  /^License:/ { name[paragraph] = $2; text[paragraph] = 0; last = paragraph }
  /^ / && last == paragraph { text[paragraph] = 1 }
  /^[A-Z]/ && !/^License:/ { last = -1 }
  END {
    for (p in name) if (!(p in files) && text[p]) given[name[p]] = 1
    for (p in name) if ((p in files) && !text[p] && !(name[p] in given))
      print name[p]
  }' "$copyright")
[ -z "$missing" ] || fail "the copyright file has no text of: $missing"
# The ROM font compiled into the programs is console-data's, under the GPL.
grep -q '^License: GPL-2$' "$copyright" && grep -q 'default8x16' "$copyright" ||
  fail "the copyright file does not name the ROM font's licence"

echo "$deb" >"$build.package"
echo "the .deb builds and passes lintian: $(basename "$deb"), $(wc -c <"$deb") bytes"
if [ -s "$build.lintian" ]; then
  sed 's/^/lintian: /' "$build.lintian"
else
  echo "lintian: no errors, warnings or notes"
fi
