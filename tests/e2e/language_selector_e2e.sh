# A first installation with --choose-language asks for the language before
# the manager's install step; the choice becomes the default of the
# installed languages.ini and the manager's windows then speak it. The
# selector started by hand, without arguments, changes it again.
source "$(dirname "$0")/lib.sh"
languages="$INSTALL/languages.ini"
selector_window() { window_named "Language Updater"; }
confirmation() { window_named "Quorvane Language selector"; }
# choose <y of the language's row>: picks it, confirms, closes the message.
choose() {
  wait_for 20 'test -n "$(selector_window)"' || fail "no language selector"
  local window; window=$(selector_window)
  test "$(window_size "$window")" = 306x266 || fail "the selector is $(window_size "$window")"
  click_at "$window" 40 "$1"
  click_at "$window" 73 146      # Ok
  wait_for 10 'test -n "$(confirmation)"' || fail "no confirmation"
  keys_to "$(confirmation)" Return
}
# config_shot <file>: the configuration window as the manager draws it now.
config_shot() {
  "$MANAGER" & manager=$!
  wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
  sleep 1
  import -window "$(config_window)" "$1"
  click_at "$(config_window)" 57 403   # OK
  wait_for 10 'ended $manager' || fail "the manager did not end"
}

"$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" --choose-language >/dev/null & installer=$!
choose 78                        # Spanish
wait_for 60 'ended $installer' || fail "the installer did not go on after the choice"
wait $installer || fail "the installation failed"
grep -qi '^default=Spanish' "$languages" || fail "languages.ini: $(grep -i '^default=' "$languages")"
test "$(registered_saver)" = "$SAVER" || fail "the install step did not run after the choice"

skip_launcher
config_shot "$QUORVANE_HOME/spanish.png"
"$INSTALL/Idiomat.exe" & selector=$!
choose 62                        # English
wait_for 10 'ended $selector' || fail "the selector did not end"
grep -qi '^default=English' "$languages" || fail "languages.ini: $(grep -i '^default=' "$languages")"
config_shot "$QUORVANE_HOME/english.png"
differing=$(compare -metric AE "$QUORVANE_HOME/spanish.png" "$QUORVANE_HOME/english.png" null: 2>&1 || true)
test "${differing%%.*}" -gt 1000 || fail "the manager looks the same in both languages ($differing pixels differ)"
echo "language selector: ok"
