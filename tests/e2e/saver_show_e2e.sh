# /s shows the full-screen show window and marks the show as running; a key
# ends it and clears the mark; a second /s while it runs ends at once.
source "$(dirname "$0")/lib.sh"
install_programs
"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "ScreenSaveActive is not 1 during the show"
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "no full-screen show window: $(show_window_size)"

timeout 20 "$SAVER" /s || fail "a second show did not end by itself"
running $show || fail "the second start ended the first show"
test "$(screen_save_active)" = 1 || fail "the second start touched the mark"

xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "saver show: ok"
