# A mouse click ends the show as a key does.
source "$(dirname "$0")/lib.sh"
install_programs
"$SAVER" /S & show=$!
wait_for 20 'test "$(pixel 400 300)" = "64,64,64"' || fail "the show window is not on screen"
xdotool mousemove 300 200 click 1
wait_for 20 'ended $show' || fail "a click did not end the show"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "saver click: ok"
