# Sourced by the tests' servers (the X server, the session bus).
#   server_ready PID PATH WHAT LOG
# waits for the server PID to make PATH (a socket, or a file with
# something in it), for at most ten seconds; the test fails with WHAT and
# the server's LOG if the server ends first or never makes it.
server_ready() {
  i=0
  until [ -s "$2" ] || [ -S "$2" ]; do
    i=$((i + 1))
    if [ $i -ge 200 ] || ! kill -0 "$1" 2>/dev/null; then
      echo "FAIL: $3: $(cat "$4")"
      exit 1
    fi
    sleep 0.05
  done
}
