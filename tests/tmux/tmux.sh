# Sourced by the tests that drive klvt in one tmux pane: a tmux server of
# the test's own, a scratch folder, both gone when the test ends, and a
# wait on what the pane shows. The test names its pane first:
#   pane=NAME; . "$(dirname "$0")/tmux.sh"   (then $klvt, $dir, tm, fail,
#                                             wait_for)
set -eu
# The desktop draws with UTF-8, and the terminals must show it.
export LC_ALL=C.UTF-8
klvt=$1
socket=klvt-$pane-$$
dir=$(mktemp -d)
tm() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the pane shows the text $1, for at most ten seconds.
wait_for() {
  i=0
  until tm capture-pane -p -J -t "$pane" 2>/dev/null | grep -q -- "$1"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "no '$1': $(tm capture-pane -p -t "$pane" 2>&1)"
    sleep 0.1
  done
}
