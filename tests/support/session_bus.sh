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
session_bus_dir=
session_bus() {
  session_bus_dir=$1
  timeout 85 dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$1/bus" >"$1/bus.log" 2>&1 &
  session_bus_pid=$!
  server_ready "$session_bus_pid" "$1/bus" "no session bus" "$1/bus.log"
  DBUS_SESSION_BUS_ADDRESS=unix:path=$1/bus
  export DBUS_SESSION_BUS_ADDRESS
}
# What the bus started outlives it: the document portal, which VTE's
# terminals start, keeps a FUSE file system mounted in HOME, and the
# folder cannot be removed while it is there. Those services are told
# their bus in their environment; they are ended and their mounts taken
# away before the test's folder goes.
session_bus_end() {
  [ -n "$session_bus_pid" ] || return 0
  kill "$session_bus_pid" 2>/dev/null || true
  address="DBUS_SESSION_BUS_ADDRESS=unix:path=$session_bus_dir/bus"
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" != $$ ] || continue
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "$address" &&
      kill "$pid" 2>/dev/null || true
  done
  session_bus_mounts() {
    awk -v d="$session_bus_dir/" 'index($2, d) == 1 { print $2 }' /proc/mounts
  }
  for mount in $(session_bus_mounts); do
    fusermount -uz "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null ||
      true
  done
  tries=0
  while [ -n "$(session_bus_mounts)" ] && [ $tries -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  [ -z "$(session_bus_mounts)" ] ||
    echo "a mount under $session_bus_dir stays: $(session_bus_mounts)"
}
