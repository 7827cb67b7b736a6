# quorvane-idle with a 2-second timeout: the show starts after the idle
# period, a key ends it, it starts again after another idle period; with the
# switch off, with the server's saver suspended by a program, and with a
# focused full-screen window nothing starts. One per display; on Wayland
# without X it says so and fails.
source "$(dirname "$0")/lib.sh"
install_programs
IDLE="$INSTALL/quorvane-idle"
test -x "$IDLE" || fail "quorvane-idle was not installed"
set_idle_timeout 2
params="$QUORVANE_HOME/system-parameters"
switch_to() { sed -i "s/^ScreenSaveActive=.*/ScreenSaveActive=$1/" "$params"; }
show_on() { test -n "$(show_window_size)"; }
# Nothing starts for a while although the user is idle.
nothing_starts() {
  xdotool mousemove 10 10 mousemove 20 20
  for _ in $(seq 60); do show_on && return 1; sleep 0.1; done
  return 0
}
end_show() {
  xdotool key space
  wait_for 20 '! show_on && test "$(screen_save_active)" = 0' || fail "a key did not end the show $*"
}

"$IDLE" > "$QUORVANE_HOME/idle.log" 2>&1 & idle=$!
wait_for 30 'show_on' || fail "no show after the idle period: $(cat "$QUORVANE_HOME/idle.log")"
running $idle || fail "quorvane-idle ended"
timeout 10 "$IDLE" | grep -q "already running" || fail "a second quorvane-idle on the same display did not step back"
end_show "started by quorvane-idle"
sleep 1
show_on && fail "the show came back before a new idle period"
wait_for 30 'show_on' || fail "no show after the second idle period"
end_show "started the second time"

switch_to 0
nothing_starts || fail "a show started with the screen-saver switch off"
switch_to 1

coproc SUSPEND { exec "$BIN/qv-test-suspend-saver"; }
read -r line <&"${SUSPEND[0]}"
test "$line" = suspended || fail "the test client did not suspend the server's saver"
nothing_starts || fail "a show started while a program suspended the server's saver"
kill "$SUSPEND_PID"
wait_for 30 'show_on' || fail "no show once the suspension ended"
end_show "after the suspension"

coproc WINDOW { exec "$BIN/qv-test-parent-window" 800 600; }
read -r window <&"${WINDOW[0]}"
xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_FULLSCREEN
xprop -root -f _NET_ACTIVE_WINDOW 32x -set _NET_ACTIVE_WINDOW "$window"
nothing_starts || fail "a show started over a focused full-screen window"
xprop -root -f _NET_ACTIVE_WINDOW 32x -set _NET_ACTIVE_WINDOW 0
wait_for 30 'show_on' || fail "no show once the full-screen window lost the focus"
end_show "after the full-screen window"
kill "$WINDOW_PID"

kill -TERM $idle
wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"
xset q | grep -q "timeout:  600" || fail "the server's saver timeout was not given back: $(xset q | grep timeout)"

set +e
message=$(env -u DISPLAY WAYLAND_DISPLAY=wayland-0 "$IDLE" 2>&1); code=$?
set -e
test $code -ne 0 || fail "quorvane-idle ran on Wayland without X"
test "$(printf '%s\n' "$message" | wc -l)" = 1 && printf '%s' "$message" | grep -qi wayland ||
  fail "Wayland message: $message"
echo "idle starter: ok"
