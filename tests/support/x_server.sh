# Sourced by the tests that need an X server. x_server starts an Xvfb of
# the test's own on a display number that the server picks itself and
# reports (-displayfd), so tests started side by side, in this tree or
# another, never take the same one (xvfb-run -a guesses a free number and
# can lose that race). x_server_end, from the test's exit trap, ends it;
# a time limit below the tests' own ends it if the test is killed.
#   x_server FOLDER   (the server's files go there; sets DISPLAY)
# x_test does what each such test starts with: a scratch folder ($dir) and
# the server, and an exit trap that ends the terminal whose process the
# test puts in $terminal_pid, then the server, and removes the folder.
. "$here/../support/server_ready.sh"
x_server_pid=
x_server() {
  timeout 85 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$1/display" 2>"$1/xvfb.log" &
  x_server_pid=$!
  server_ready "$x_server_pid" "$1/display" "no X server" "$1/xvfb.log"
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
}
x_server_end() {
  [ -z "$x_server_pid" ] || kill "$x_server_pid" 2>/dev/null || true
}
x_test() {
  dir=$(mktemp -d)
  terminal_pid=
  trap '[ -z "$terminal_pid" ] || kill "$terminal_pid" 2>/dev/null || true; x_server_end; rm -rf "$dir"' EXIT
  x_server "$dir"
}
