# Starting an X server for the end-to-end scripts. The server picks a free
# display number itself (-displayfd), so servers started at the same moment,
# by these tests or by anything else on the machine, never race for one
# number as a "first free lock file" search does. It runs with -noreset: by
# default a server resets when its last client leaves, and a client that
# connects during that reset is turned away (a program started while the
# script's polling xdotool had just disconnected failed to open the display).
#
# start_x_server <folder> <server command and arguments...>
#   starts the server with its output in <folder>, waits until it is ready and
#   sets X_SERVER_DISPLAY (":N") and X_SERVER_PID; fails with the server's
#   last words when it does not come up within 10 s.
# stop_x_server: ends that server and waits for it.
start_x_server() {
  local dir=$1; shift
  "$@" -noreset -displayfd 3 -nolisten tcp 3>"$dir/display" >"$dir/server.log" 2>&1 &
  X_SERVER_PID=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$X_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$dir/display" ]; then
    echo "the X server did not start: $*" >&2
    tail -20 "$dir"/*.log >&2 || true
    return 1
  fi
  X_SERVER_DISPLAY=":$(head -1 "$dir/display")"
}
stop_x_server() {
  [ -n "${X_SERVER_PID:-}" ] || return 0
  kill "$X_SERVER_PID" 2>/dev/null || true
  wait "$X_SERVER_PID" 2>/dev/null || true
  X_SERVER_PID=
}
