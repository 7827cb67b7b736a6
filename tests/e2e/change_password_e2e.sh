# /a <window>: the password cannot be changed on this platform; the saver
# says so in a message titled with its name, clears the mark and ends.
source "$(dirname "$0")/lib.sh"
install_programs
"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
kill -9 $show  # a show that died leaves the mark at "1"
wait_for 20 'ended $show' || fail "the show did not end"
"$SAVER" /a 1234 & box=$!
wait_for 20 'xdotool search --onlyvisible --name "^Quorvane Screen Saver 2\.0$" >/dev/null' || fail "no message"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active)"
xdotool key Return
wait_for 20 'ended $box' || fail "the message did not end the program"
echo "change password: ok"
