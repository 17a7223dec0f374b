#!/bin/sh
# Runs the loader fuzz target for a bounded time (KLVT_FUZZ_SECONDS, 60 by
# default) from the corpus kept in the repository; what it finds on the way
# goes to a working corpus outside it. Any crash, hang, sanitizer report or
# wrong outcome fails the test and leaves the input under the working
# folder. Usage: run_load_fuzz.sh FUZZER CORPUS WORKDIR
set -eu
fuzzer=$1 corpus=$2 work=$3
seconds=${KLVT_FUZZ_SECONDS:-60}
mkdir -p "$work/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=4096 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$corpus" \
  2>"$work/log" || { tail -n 60 "$work/log"; exit 1; }
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
