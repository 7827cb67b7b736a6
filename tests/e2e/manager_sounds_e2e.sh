# Sounds of a theme through the media browser: a music list is built and
# emptied, and the sound chosen for the start of a show is stored in its
# column.
source "$(dirname "$0")/lib.sh"
install_programs
skip_launcher
db="$INSTALL/qvsaver.mdb"
music() { sqlite3 "$db" "select filename from paths where Keyname='MIDI' order by ImgID;" | tr '\n' ' '; }
start_sound() { sqlite3 "$db" "select wav1 from listas where Usuario='$LOGNAME' and actual<>0;"; }
media_browser() { xdotool search --onlyvisible --name '^Media browser$' 2>/dev/null | head -1; }
# Places on the window: the sounds control's pages start at (14, 129).
pick_in_browser() {   # <row> : selects that file of the media browser and accepts
  wait_for 10 'test -n "$(media_browser)"' || fail "no media browser"
  for _ in 1 2 3; do
    sleep 1
    click_at "$(media_browser)" 227 $((71 + 13 * $1))
    click_at "$(media_browser)" 272 339
    wait_for 3 'test -z "$(media_browser)"' && return 0
  done
  fail "the media browser did not close"
}

"$MANAGER" & manager=$!
wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
window=$(config_window)
click_at "$window" 300 90      # the sounds page
sleep 0.5
click_at "$window" 414 149     # add music
pick_in_browser 0              # between.wav
wait_for 10 'test "$(music)" = "between.wav "' || fail "music list: $(music)"
click_at "$window" 414 207     # empty the list
wait_for 10 'test -n "$(dialog_over "$window")"' || fail "no question before emptying"
keys_to "$(dialog_over "$window")" alt+y
wait_for 10 'test -z "$(music)"' || fail "the list was not emptied: $(music)"

click_at "$window" 117 117     # the event sounds
sleep 0.5
click_at "$window" 398 260     # choose the sound of the start
pick_in_browser 3              # start.wav (sound files only: no MIDI)
wait_for 10 'test "$(start_sound)" = "$QUORVANE_HOME/Windows/media/start.wav"' || fail "start sound: $(start_sound)"
import -window root "$SHOT"
click_at "$window" 57 403      # OK
wait_for 10 'ended $manager' || fail "OK did not end the manager"
echo "manager sounds: ok"
