# Pictures come into a theme through the image browser: three ticked files
# of the user's Pictures folder are stored in list order and the browser
# closes; a cancelled browser adds nothing; "Add this folder" stores the
# folder as one entry, once however often it is added.
source "$(dirname "$0")/lib.sh"
install_programs
skip_launcher
export HOME="$QUORVANE_HOME/home"
mkdir -p "$HOME/Pictures" "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
for name in a b c d; do cp "$SOURCE_DIR/assets/backgrounds/bricks_red.jpg" "$HOME/Pictures/$name.jpg"; done
db="$INSTALL/qvsaver.mdb"
stored() { sqlite3 "$db" "select filename from paths where Keyname='FILE' order by ImgID;" | tr '\n' ' '; }
browser() { xdotool search --onlyvisible --name '^Choose the pictures to add$' 2>/dev/null | head -1; }

"$MANAGER" & manager=$!
wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
window=$(config_window)
click_at "$window" 36 125    # "+" on the pictures page
wait_for 10 'test -n "$(browser)"' || fail "no image browser"
wait_for 10 'sqlite3 "$db" "select 1" >/dev/null'
sleep 1
for row in 0 1 3; do click_at "$(browser)" 229 $((72 + 16 * row)); done
import -window root "$SHOT"
click_at "$(browser)" 90 442   # add the pictures
wait_for 10 'test -z "$(browser)"' || fail "the browser did not close"
wait_for 10 'test "$(stored)" = "a.jpg b.jpg d.jpg "' || fail "stored: $(stored)"

click_at "$window" 36 125
wait_for 10 'test -n "$(browser)"' || fail "no image browser the second time"
sleep 1
click_at "$(browser)" 229 72
click_at "$(browser)" 410 442  # cancel
wait_for 10 'test -z "$(browser)"' || fail "cancel did not close the browser"
test "$(stored)" = "a.jpg b.jpg d.jpg " || fail "cancel added: $(stored)"

folders() { sqlite3 "$db" "select FullPath || '|' || filename from paths where Keyname='FOLDER';" | tr '\n' ' '; }
for time in first second; do
  click_at "$window" 36 125
  wait_for 10 'test -n "$(browser)"' || fail "no image browser the $time time"
  sleep 1
  click_at "$(browser)" 240 442  # add this folder
  wait_for 10 'test -z "$(browser)"' || fail "the browser did not close after adding the folder"
  wait_for 10 'test "$(folders)" = "$HOME/Pictures|Pictures "' || fail "folders stored the $time time: $(folders)"
done
test "$(stored)" = "a.jpg b.jpg d.jpg " || fail "the folder changed the pictures: $(stored)"
click_at "$window" 57 403      # OK
wait_for 10 'ended $manager' || fail "OK did not end the manager"
echo "manager image browser: ok"
