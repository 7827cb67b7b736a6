# With no install folder in the machine's registry the show reads and runs
# nothing from the folder it was started in ("Not Found/" there holds a
# player that would leave a mark): the show goes on as with an empty theme
# and a key ends it.
source "$(dirname "$0")/lib.sh"
install_programs
hive="$QUORVANE_HOME/registry/HKEY_LOCAL_MACHINE.reg"
grep -qi '^"Path"=' "$hive" || fail "the installation wrote no Path"
sed -i '/^"Path"=/Id' "$hive"
started_in=$(mktemp -d -p "$QUORVANE_HOME")
mkdir "$started_in/Not Found"
printf '#!/bin/sh\ntouch "%s/ran"\n' "$started_in" > "$started_in/Not Found/Tonecaster.exe"
chmod +x "$started_in/Not Found/Tonecaster.exe"
cp "$INSTALL/qvsaver.mdb" "$started_in/Not Found/qvsaver.mdb"

(cd "$started_in" && exec "$SAVER" /s) & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
wait_for 20 'test -n "$(show_window_size)"' || fail "no show window"
sleep 1
xdotool key Escape
wait_for 20 'ended $show' || fail "a key did not end the show"
sleep 2
test ! -e "$started_in/ran" || fail "the show ran Not Found/Tonecaster.exe"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "no install folder: ok"
