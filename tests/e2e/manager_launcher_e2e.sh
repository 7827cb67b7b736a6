# The launcher: the normal start's window, cut to its picture's outline (the
# pointer outside the outline is over what lies below); "Configure" opens the
# configuration window once however often it is asked; "Exit" leaves the
# configuration window running.
source "$(dirname "$0")/lib.sh"
install_programs
"$MANAGER" & manager=$!
wait_for 20 'test -n "$(launcher_window)"' || fail "no launcher"
launcher=$(launcher_window)
test "$(window_size "$launcher")" = 512x259 || fail "the launcher is $(window_size "$launcher")"
under_pointer() { xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}'; }
xdotool mousemove --window "$launcher" 200 100
test "$(under_pointer)" = "$launcher" || fail "the pointer inside the outline is not over the launcher"
xdotool mousemove --window "$launcher" 508 255
test "$(under_pointer)" != "$launcher" || fail "the corner outside the outline belongs to the launcher"
import -window root "$SHOT"

click_at "$launcher" 410 37    # Configure
wait_for 20 'test -n "$(config_window)"' || fail "Configure opened no configuration window"
xdotool windowmove --sync "$(config_window)" 620 0   # off the launcher's buttons
click_at "$launcher" 410 37    # Configure again: the same window
sleep 1
test "$(xdotool search --onlyvisible --name '^Quorvane Screen Saver 2\.0$' | wc -l)" = 1 || fail "a second configuration window"
click_at "$launcher" 410 149   # Exit
wait_for 10 'test -z "$(launcher_window)"' || fail "Exit did not close the launcher"
running $manager || fail "the manager ended with the configuration window open"
click_at "$(config_window)" 57 403   # OK
wait_for 10 'ended $manager' || fail "the manager did not end with its last window"
echo "manager launcher: ok"
