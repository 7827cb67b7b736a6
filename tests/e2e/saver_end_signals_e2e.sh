# Every end is a clean end: SIGTERM, SIGHUP and SIGINT, and the loss of the
# X server, run the close sequence: the mark reads "0" and the system's
# screen-saver switch is on again. After SIGKILL the next show does it.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red blue
add_theme 5 0 "$ALL_EFFECTS" "${pictures[@]}"
switch_on() { grep -q '^ScreenSaveActive=1' "$QUORVANE_HOME/system-parameters"; }

for signal in TERM HUP INT; do
  "$SAVER" /s & show=$!
  wait_for 20 'test "$(screen_save_active)" = 1 && ! switch_on' || fail "the show did not start ($signal)"
  kill -s "$signal" $show
  wait_for 10 'ended $show' || fail "SIG$signal did not end the show"
  test "$(screen_save_active)" = 0 || fail "the mark is $(screen_save_active) after SIG$signal"
  switch_on || fail "the switch stayed off after SIG$signal"
done

# A show killed outright leaves its mark, its switch-off and its lock file
# behind; none of them stops the next show from starting and ending cleanly.
"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1 && ! switch_on' || fail "the show did not start (KILL)"
kill -s KILL $show
wait_for 10 'ended $show' || fail "SIGKILL did not end the show"
"$SAVER" /s & show=$!
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "no show after a killed one"
xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show after a killed one"
test "$(screen_save_active)" = 0 || fail "the mark is $(screen_save_active) after the show that followed a kill"
switch_on || fail "the switch stayed off after the show that followed a kill"

# A display of its own that goes away under the show.
source "$(dirname "$0")/x_server.sh"
start_x_server "$QUORVANE_HOME" Xvfb -screen 0 640x480x24 || fail "no second display"
DISPLAY=$X_SERVER_DISPLAY "$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1 && ! switch_on' || fail "the show did not start on $X_SERVER_DISPLAY"
stop_x_server
wait_for 10 'ended $show' || fail "the show outlived its display"
test "$(screen_save_active)" = 0 || fail "the mark is $(screen_save_active) after the display went"
switch_on || fail "the switch stayed off after the display went"
echo "end signals: ok"
