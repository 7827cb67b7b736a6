# quorvane-idle beside a running xscreensaver daemon (a throw-away user's):
# with a 2-second timeout and an idle user it says once that xscreensaver
# serves the display and starts no show in three timeouts; once the daemon
# has exited it starts the show after a new idle period.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xscreensaver_user.sh"
install_programs
set_idle_timeout 2
show_on() { test -n "$(show_window_size)"; }
LOG="$QUORVANE_HOME/idle.log"
ERR="$QUORVANE_HOME/idle.err"

start_xscreensaver
"$INSTALL/quorvane-idle" > "$LOG" 2> "$ERR" & idle=$!
wait_for 10 'grep -q "xscreensaver serves display" "$ERR"' || fail "no word of the daemon: $(cat "$ERR" "$LOG")"
for _ in $(seq 70); do
  show_on && fail "a show started beside xscreensaver"
  sleep 0.1
done
running $idle || fail "quorvane-idle ended: $(cat "$ERR")"

stop_xscreensaver
wait_for 15 'show_on' || fail "no show after xscreensaver ended: $(cat "$ERR" "$LOG")"
test "$(grep -c "serves display" "$ERR")" = 1 || fail "not said once: $(cat "$ERR")"
xdotool key space
wait_for 10 '! show_on' || fail "a key did not end the show"
kill -TERM $idle
wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"
echo "idle beside xscreensaver: ok"
