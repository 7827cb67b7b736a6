# A show started where no D-Bus session bus runs starts none: no
# dbus-launch is run, and once the show and its end sound are over nothing
# it started is left running. A dbus-launch ahead on the PATH stands for
# the one a desktop has; libdbus runs it when asked for a bus it cannot find.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red blue
add_theme 5 1 "$ALL_EFFECTS" "${pictures[@]}"
fake="$QUORVANE_HOME/fake-bin"
mkdir "$fake"
printf '#!/bin/sh\necho "$@" >> "%s/dbus-launch-ran"\nexit 1\n' "$QUORVANE_HOME" > "$fake/dbus-launch"
chmod +x "$fake/dbus-launch"
runtime=$(mktemp -d -p "$QUORVANE_HOME")   # a runtime folder with no bus in it
chmod 700 "$runtime"
mark="quorvane-session-bus-$$"
# The processes the show started that still run: they carry its mark.
left_behind() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    tr '\0' '\n' < "$environ" 2>/dev/null | grep -qx "QV_E2E_SHOW=$mark" && echo "${environ//[^0-9]/}"
  done
  return 0
}

env -u DBUS_SESSION_BUS_ADDRESS PATH="$fake:$PATH" XDG_RUNTIME_DIR="$runtime" QV_E2E_SHOW="$mark" \
  "$SAVER" /s & show=$!
wait_for 30 'test "$(pixel 400 300)" = "255,0,0"' || fail "the show did not show its first picture"
sleep 1
xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show"
wait_for 20 'test -z "$(left_behind)"' ||
  fail "the show left running: $(for p in $(left_behind); do tr '\0' ' ' < /proc/$p/cmdline; echo; done)"
test ! -e "$QUORVANE_HOME/dbus-launch-ran" || fail "the show ran dbus-launch $(cat "$QUORVANE_HOME/dbus-launch-ran")"
echo "session bus: ok"
