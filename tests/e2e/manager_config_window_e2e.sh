# The configuration window on an installed machine: it shows the user's
# active theme; a theme made after Apply is gone after Cancel; OK keeps the
# changes and drops the backup; a gradient background chosen on its page is
# what the show, started by run now, paints beside the pictures.
source "$(dirname "$0")/lib.sh"
install_programs
skip_launcher
add_theme 5 2 "" "$SOURCE_DIR/assets/backgrounds/bricks_red.jpg" "$SOURCE_DIR/assets/backgrounds/plasma_blue.jpg"
db="$INSTALL/qvsaver.mdb"
themes() { sqlite3 "$db" "select NomLista || ':' || actual from listas where Usuario='$LOGNAME' order by ID;" | tr '\n' ' '; }
open_window() {
  "$MANAGER" & manager=$!
  wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
  window=$(config_window)
}

open_window
test "$(themes)" = "e2e:-1 " || fail "themes at the start: $(themes)"
import -window root "$SHOT"
click_at "$window" 157 403   # Apply
click_at "$window" 401 53    # new theme
wait_for 10 'test -n "$(dialog_over "$window")"' || fail "no name asked for"
xdotool windowfocus --sync "$(dialog_over "$window")" type "Temp"
xdotool key Return
wait_for 10 'test "$(themes)" = "e2e:0 Temp:-1 "' || fail "the new theme is not stored: $(themes)"
click_at "$window" 257 403   # Cancel
wait_for 10 'ended $manager' || fail "Cancel did not end the manager"
test "$(themes)" = "e2e:-1 " || fail "Cancel left $(themes)"

open_window
click_at "$window" 57 403    # OK
wait_for 10 'ended $manager' || fail "OK did not end the manager"
test ! -e "$INSTALL/qvsaver2.mdb" || fail "OK left the backup"

open_window
click_at "$window" 130 90    # the background page
sleep 0.5
click_at "$window" 125 120   # the background type
sleep 0.5
xdotool key Down Return
wait_for 10 'test "$(sqlite3 "$db" "select TipoFondo from listas where NomLista='"'e2e'"'")" = 1' ||
  fail "the gradient background was not stored"
click_at "$window" 486 53    # run now
wait_for 10 'ended $manager' || fail "run now did not end the manager"
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "run now did not start the show"
sleep 8   # the logo, then the first picture
left=$(pixel 5 300)
test "$left" != "0,0,0" || fail "no gradient beside the picture"
xdotool key space
wait_for 20 'test -z "$(show_window_size)"' || fail "the show did not end"
echo "manager configuration window: ok"
