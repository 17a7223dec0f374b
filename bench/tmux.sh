# Sourced by the benchmarks that run klvt in a tmux pane: $klvt from the
# first argument, a tmux server of the benchmark's own (tm) and a scratch
# folder ($dir), both gone when the benchmark ends.
set -eu
klvt=$(readlink -f "${1:-build/release/klvt}")
socket=klvt-bench-$$
dir=$(mktemp -d)
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
