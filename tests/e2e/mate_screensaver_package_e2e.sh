# mate-screensaver with the Debian package installed (QV_PACKAGE, as in
# debian_package_e2e.sh): its theme "screensavers-quorvane", chosen alone,
# runs the package's command for a user who never ran Quorvane; the show
# lays out the home and draws; deactivating the daemon ends it.
if [ -z "${QV_PRIVATE_BUS:-}" ]; then
  QV_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/package_lib.sh"
command -v mate-screensaver >/dev/null || skip "mate-screensaver is not installed"
# The daemon's settings from a key file of the test's own.
export GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat > "$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'KEYS'
[org/mate/screensaver]
mode='single'
themes=['screensavers-quorvane']
lock-enabled=false
idle-activation-enabled=false
KEYS
HOME="$USER_HOME" mate-screensaver --no-daemon > "$QUORVANE_HOME/mate.log" 2>&1 & daemon=$!
wait_for 20 'HOME="$USER_HOME" mate-screensaver-command --query >/dev/null 2>&1' ||
  fail "mate-screensaver did not start: $(cat "$QUORVANE_HOME/mate.log")"
HOME="$USER_HOME" mate-screensaver-command --activate
# The daemon runs its hack folder's link, under the link's name (as root here: a
# throw-away user of another test may run a show of the same name).
show_running() { pgrep -x -u "$(id -u)" quorvane >/dev/null; }
wait_for 30 show_running || fail "mate-screensaver started no show: $(cat "$QUORVANE_HOME/mate.log")"
wait_for 30 'test -s "$HOME_INSTALL/package-version"' || fail "the show laid out no home"
sleep 6  # the logo's five seconds
wait_for 20 moving || fail "the show under mate-screensaver draws nothing that moves"
[ -n "${QV_KEEP_SHOTS:-}" ] && cp "$SHOT.2.png" "$QV_KEEP_SHOTS/mate-screensaver.png"
HOME="$USER_HOME" mate-screensaver-command --deactivate
wait_for 20 '! show_running' || fail "the show outlived the daemon's deactivation"
kill $daemon
echo "mate-screensaver with the package: ok"
