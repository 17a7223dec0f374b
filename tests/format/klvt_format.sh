#!/bin/sh
# The tracked C++ sources are laid out as .clang-format says: clang-format
# would change nothing in them. Usage: klvt_format.sh CLANG-FORMAT SOURCE
set -eu
format=$1
cd "$2"
# Only the list of files is read, so a checkout owned by another user will
# do.
git="git -c safe.directory=$PWD"
if ! $git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $PWD is no git checkout, so there is no list of tracked sources"
  exit 77
fi
$git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
echo "$($git ls-files -- '*.cpp' '*.h' | wc -l) files as clang-format lays them out"
