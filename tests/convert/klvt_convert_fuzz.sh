#!/bin/sh
# Runs every fuzz target of klvt-convert for a few seconds (KLVT_FUZZ_SECONDS,
# 2 by default) from the corpus kept in the repository, and prints what
# each run did. New inputs go to a scratch folder, not into the repository;
# an input that crashes a reader is kept under the build's fuzz-artifacts.
set -eu
bin=$1
corpus=$2
seconds=${KLVT_FUZZ_SECONDS:-2}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=$bin/../fuzz-artifacts
mkdir -p "$artifacts"
failed=0
for target in "$bin"/fuzz-*; do
  format=${target##*/fuzz-}
  mkdir -p "$scratch/$format"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$format-" \
    "$scratch/$format" "$corpus/$format" >"$scratch/$format.log" 2>&1; then
    echo "FAIL: fuzz-$format:"
    grep -E 'ERROR|SUMMARY|Test unit written|==' "$scratch/$format.log" | head -20
    failed=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$format.log")
  last=$(grep -E '^#[0-9]+' "$scratch/$format.log" | tail -1)
  cov=$(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
  found=$(ls "$scratch/$format" | wc -l)
  echo "fuzz-$format: $runs runs in $seconds s, cov $cov, ft $ft, $found new inputs"
done
[ $failed -eq 0 ] || exit 1
echo "klvt-convert fuzz targets: passed"
