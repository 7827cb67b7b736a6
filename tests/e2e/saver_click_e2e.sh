# A mouse click ends the show as a key does.
source "$(dirname "$0")/lib.sh"
install_programs
"$SAVER" /S & show=$!
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "no full-screen show window"
xdotool mousemove 300 200 click 1
wait_for 20 'ended $show' || fail "a click did not end the show"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "saver click: ok"
