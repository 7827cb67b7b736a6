# The manager holding the settings database locked while /s starts: the
# window covers the screen at once, and once the lock goes the theme's
# pictures are shown, not the "no images" animation.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red red
add_theme 5 1 "$ALL_EFFECTS" "${pictures[@]}"
# Another program's write transaction, held for eight seconds.
{ echo "BEGIN EXCLUSIVE;"; sleep 8; echo "COMMIT;"; } | sqlite3 "$INSTALL/qvsaver.mdb" & locker=$!
sleep 0.5
started=$(date +%s%N)
"$SAVER" /s & show=$!
wait_for 5 'test "$(show_window_size)" = 800x600' || fail "no window while the database is locked"
test $(( ($(date +%s%N) - started) / 1000000 )) -lt 4000 || fail "the window waited for the lock"
running $locker || fail "the lock went before the window came"
wait $locker
# The lock's end, the logo's five seconds, then the red picture filling the screen.
wait_for 30 'test "$(pixel 400 300)" = "255,0,0"' || fail "the theme's picture was not shown: $(pixel 400 300)"
xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show"
echo "locked database: ok"
