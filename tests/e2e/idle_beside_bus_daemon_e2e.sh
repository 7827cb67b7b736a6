# quorvane-idle in a session whose bus (a private one) has a screen-saver
# daemon: while a program owns org.mate.ScreenSaver, taken after the idle
# starter began, it says once that the daemon serves the display and starts
# no show in three 2-second timeouts; once the name is gone it starts the
# show after a new idle period.
if [ -z "${QV_PRIVATE_BUS:-}" ]; then
  QV_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
install_programs
set_idle_timeout 2
show_on() { test -n "$(show_window_size)"; }
ERR="$QUORVANE_HOME/idle.err"

xdotool mousemove 10 10
"$INSTALL/quorvane-idle" > "$QUORVANE_HOME/idle.log" 2> "$ERR" & idle=$!
coproc DAEMON { exec "$BIN/qv-test-own-bus-name" org.mate.ScreenSaver; }
read -r line <&"${DAEMON[0]}"
test "$line" = owned || fail "the stand-in could not own org.mate.ScreenSaver"
wait_for 10 'grep -q "org.mate.ScreenSaver serves display" "$ERR"' || fail "no word of the daemon: $(cat "$ERR")"
for _ in $(seq 70); do
  show_on && fail "a show started beside the daemon"
  sleep 0.1
done
kill "$DAEMON_PID"
wait_for 15 'show_on' || fail "no show after the daemon ended: $(cat "$ERR")"
test "$(grep -c "serves display" "$ERR")" = 1 || fail "not said once: $(cat "$ERR")"
xdotool key space
wait_for 10 '! show_on' || fail "a key did not end the show"
kill -TERM $idle
wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"
echo "idle beside a bus daemon: ok"
