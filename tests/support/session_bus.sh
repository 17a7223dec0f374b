# Sourced by the tests whose terminals want a D-Bus session bus. Without
# one a terminal starts one of its own (dbus-launch's autolaunch, or
# dbus-run-session's) with the accessibility bus after it, and those
# outlive the test; this one, and what it started, ends with the test.
#   session_bus FOLDER   (the bus's socket goes there; sets
#                         DBUS_SESSION_BUS_ADDRESS)
# session_bus_end, from the test's exit trap, ends it; a time limit below
# the tests' own ends it if the test is killed.
. "$here/../support/server_ready.sh"
session_bus_pid=
session_bus() {
  timeout 85 dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$1/bus" >"$1/bus.log" 2>&1 &
  session_bus_pid=$!
  server_ready "$session_bus_pid" "$1/bus" "no session bus" "$1/bus.log"
  DBUS_SESSION_BUS_ADDRESS=unix:path=$1/bus
  export DBUS_SESSION_BUS_ADDRESS
}
session_bus_end() {
  [ -z "$session_bus_pid" ] || kill "$session_bus_pid" 2>/dev/null || true
}
