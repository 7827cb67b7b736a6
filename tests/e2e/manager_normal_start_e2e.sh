# The normal start asks whether Quorvane should be the screen saver when it is
# not: No leaves the registry files as they were, Yes installs it; then the
# launcher opens, or the configuration window when the settings say so. The
# saver's /c starts the same normal start. Each start takes the backup.
source "$(dirname "$0")/lib.sh"
install_programs
hive="$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg"
sed -i 's|^"SCRNSAVE.EXE"=.*|"SCRNSAVE.EXE"="/usr/lib/other.scr"|' "$hive"
before=$(cat "$QUORVANE_HOME"/registry/*.reg)

"$MANAGER" & manager=$!
wait_for 20 'test -n "$(window_named "Quorvane Screen Saver 2\.0")"' || fail "no question at the normal start"
keys_to "$(window_named 'Quorvane Screen Saver 2\.0')" Escape
wait_for 20 'test -n "$(launcher_window)"' || fail "no launcher after the question"
test "$(cat "$QUORVANE_HOME"/registry/*.reg)" = "$before" || fail "No changed the registry"
test -s "$INSTALL/qvsaver2.mdb" || fail "no backup was taken"
test "$(window_size "$(launcher_window)")" = 512x259 || fail "launcher is $(window_size "$(launcher_window)")"
click_at "$(launcher_window)" 410 149   # Salir
wait_for 10 'ended $manager' || fail "the manager did not end"

skip_launcher
"$SAVER" /c
wait_for 20 'test -n "$(window_named "Quorvane Screen Saver 2\.0")"' || fail "/c did not start the manager"
keys_to "$(window_named 'Quorvane Screen Saver 2\.0')" alt+y
wait_for 10 'test "$(registered_saver)" = "$SAVER"' || fail "Yes did not install the saver"
wait_for 20 'test -n "$(config_window)"' || fail "no configuration window after Yes"
click_at "$(config_window)" 257 403
wait_for 10 'test -z "$(config_window)"' || fail "the configuration window stayed"
echo "manager normal start: ok"
