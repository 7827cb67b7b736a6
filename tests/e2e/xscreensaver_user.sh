# xscreensaver refuses to run as root: the scripts that run its daemon make a
# throw-away user for it (useradd, so they run as root, as CI does), and
# remove it with its home and its processes when the script ends, even on
# failure. Sourced after lib.sh (or package_lib.sh).
#   as_xs_user <command...>  runs it as that user with only HOME, DISPLAY and
#                            PATH set (and the tests' sanitizer options), as
#                            a daemon starts its programs
#   start_xscreensaver       the user's daemon on $DISPLAY, answering; XS_PID
#   stop_xscreensaver        asks it to exit and waits for it
[ "$(id -u)" = 0 ] || fail "xscreensaver runs as a throw-away user, which only root can make"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (scripts/install-deps installs it)"
XS_DIR=$(mktemp -d)
chmod 755 "$XS_DIR"
XS_USER=qv-xs-$$
XS_HOME="$XS_DIR/home"
remove_xs_user() {
  local pids
  pids=$(pgrep -u "$XS_USER" 2>/dev/null | xargs || true)
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  for _ in $(seq 50); do pgrep -u "$XS_USER" >/dev/null 2>&1 || break; sleep 0.1; done
  pids=$(pgrep -u "$XS_USER" 2>/dev/null | xargs || true)
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  userdel -r "$XS_USER" >/dev/null 2>&1 || userdel "$XS_USER" 2>/dev/null || true
  rm -rf "$XS_DIR"
}
# Before the cleaning set so far (lib.sh's, or package_lib.sh's purge of
# the package), which stays as it is, however many lines it has.
eval "xs_earlier_exit=($(trap -p EXIT))"
XS_EARLIER_EXIT=${xs_earlier_exit[2]:-}
trap 'remove_xs_user; eval "$XS_EARLIER_EXIT"' EXIT
useradd --create-home --home-dir "$XS_HOME" --shell /bin/sh "$XS_USER" || fail "cannot make the user $XS_USER"
xhost "+si:localuser:$XS_USER" >/dev/null
as_xs_user() {
  runuser -u "$XS_USER" -- env -i HOME="$XS_HOME" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$@"
}
start_xscreensaver() {
  as_xs_user xscreensaver --no-splash > "$XS_DIR/xscreensaver.log" 2>&1 &
  XS_PID=$!
  wait_for 20 'as_xs_user xscreensaver-command -version >/dev/null 2>&1' ||
    fail "xscreensaver did not start: $(tail -5 "$XS_DIR/xscreensaver.log")"
}
stop_xscreensaver() {
  as_xs_user xscreensaver-command -exit >/dev/null 2>&1 || true
  wait_for 10 "ended $XS_PID" || fail "xscreensaver did not exit"
}
