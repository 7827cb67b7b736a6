# xscreensaver 6 runs Quorvane from the per-user installation. The user
# installs with --hosts into a QUORVANE_HOME outside the default place;
# ~/.xscreensaver, missing, is made from the system's list with Quorvane at
# its end. -select runs it; a settings save as xscreensaver-settings makes
# it (Quorvane chosen in "Only One" mode, its long line wrapped at every
# blank) leaves it runnable: -activate draws the theme's pictures in
# xscreensaver's window, though the daemon hands the show nothing but HOME,
# DISPLAY and PATH (and turns -root into --root); -deactivate ends it and leaves no process of it.
# Uninstalling takes it out of ~/.xscreensaver and leaves no folder of ours.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xscreensaver_user.sh"
source "$(dirname "$0")/xscreensaver_show.sh"
QV="$XS_HOME/qv"
as_xs_user env QUORVANE_HOME="$QV" XDG_DATA_HOME="$XS_HOME/data" \
  "$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" --hosts > "$XS_DIR/install.log" ||
  fail "the installation failed: $(cat "$XS_DIR/install.log")"
number=$(sed -n 's/.* as program \([0-9]*\) .*/\1/p' "$XS_DIR/install.log")
[ -n "$number" ] || fail "no program number: $(cat "$XS_DIR/install.log")"
LAUNCHER="$QV/bin/quorvane"
grep -q "$LAUNCHER -root" "$XS_HOME/.xscreensaver" || fail "~/.xscreensaver: $(cat "$XS_HOME/.xscreensaver")"

xs_theme "$QV/Program Files/Quorvane/qvsaver.mdb"

start_xscreensaver
as_xs_user xscreensaver-command -select "$number" >/dev/null || fail "-select $number was refused"
wait_for 30 'is_picture "$(pixel 400 300)"' || fail "-select $number: no picture: $(pixel 400 300); $(tail -5 "$XS_DIR/xscreensaver.log")"
as_xs_user xscreensaver-command -deactivate >/dev/null
wait_for 20 'test -z "$(show_processes)"' || fail "-deactivate left $(shown_processes)"

settings_save "$number" "$LAUNCHER"
grep -q "bin/quorvane -root" "$XS_HOME/.xscreensaver" && fail "the save did not wrap the line: $(grep -A3 Quorvane "$XS_HOME/.xscreensaver")"
cp "$XS_HOME/.xscreensaver" "$XS_DIR/saved"
as_xs_user env QUORVANE_HOME="$QV" XDG_DATA_HOME="$XS_HOME/data" \
  "$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" --hosts > "$XS_DIR/again.log"
cmp -s "$XS_HOME/.xscreensaver" "$XS_DIR/saved" || fail "--hosts changed the saved file: $(cat "$XS_DIR/again.log")"
grep -q "in the programs of .* already as program $number " "$XS_DIR/again.log" || fail "again: $(cat "$XS_DIR/again.log")"
as_xs_user xscreensaver-command -activate >/dev/null || fail "-activate was refused"
wait_for 30 'is_picture "$(pixel 400 300)"' || fail "after the save: no picture: $(pixel 400 300); $(tail -5 "$XS_DIR/xscreensaver.log")"
pgrep -u "$XS_USER" -a -f "$LAUNCHER --?root" >/dev/null || fail "not our command: $(pgrep -u "$XS_USER" -a quorvane || true)"
# QV_E2E_SHOTS names a folder that keeps what the user sees.
[ -z "${QV_E2E_SHOTS:-}" ] || import -window root "$QV_E2E_SHOTS/xscreensaver-quorvane.png"
as_xs_user xscreensaver-command -deactivate >/dev/null
wait_for 20 'test -z "$(show_processes)"' || fail "-deactivate left $(shown_processes)"
stop_xscreensaver

as_xs_user env QUORVANE_HOME="$QV" XDG_DATA_HOME="$XS_HOME/data" "$BIN/quorvane-install" --purge > "$XS_DIR/purge.log" ||
  fail "--purge failed: $(cat "$XS_DIR/purge.log")"
! grep -q "bin/quorvane\\|\"Quorvane\"" "$XS_HOME/.xscreensaver" || fail "Quorvane stayed in ~/.xscreensaver: $(grep -A2 Quorvane "$XS_HOME/.xscreensaver")"
grep -q "^selected:\s*-1" "$XS_HOME/.xscreensaver" || fail "selected still names a program: $(grep selected: "$XS_HOME/.xscreensaver")"
test ! -e "$XS_HOME/.xscreensaver.quorvane-backup" || fail "a backup stayed"
test ! -e "$QV" || fail "--purge left $QV"
test -z "$(find "$XS_HOME/data" -mindepth 1)" || fail "left: $(find "$XS_HOME/data" -mindepth 1)"
echo "xscreensaver host: ok"
