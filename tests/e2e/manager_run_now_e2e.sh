# /s starts the screen saver and ends; without the module it says which file
# is missing in the message window, which Enter closes.
source "$(dirname "$0")/lib.sh"
install_programs
timeout 20 "$MANAGER" /s || fail "/s did not end"
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "the show did not start"
xdotool key space
wait_for 20 'test -z "$(show_window_size)"' || fail "the show did not end"

rm "$SAVER"
"$MANAGER" /S & manager=$!
wait_for 20 'test -n "$(window_named "Quorvane Screen Saver")"' || fail "no message window"
message=$(window_named "Quorvane Screen Saver")
test "$(window_size "$message")" = 441x252 || fail "message window is $(window_size "$message")"
import -window root "$SHOT"
keys_to "$message" Return
wait_for 10 'ended $manager' || fail "Enter did not close the message"
echo "manager run now: ok"
