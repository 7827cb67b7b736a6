# A fresh installation runs the manager's install step: quorvane.scr becomes
# the screen saver in the registry and system.ini, and no window is left.
source "$(dirname "$0")/lib.sh"
install_programs
test "$(registered_saver)" = "$SAVER" || fail "the registry names '$(registered_saver)'"
grep -qx "scrnsave.exe=$SAVER" "$QUORVANE_HOME/Windows/system.ini" || fail "system.ini does not name the saver"
grep -q '"ActualScreenSaver"="'"$SAVER"'"' "$QUORVANE_HOME/registry/HKEY_LOCAL_MACHINE.reg" ||
  fail "HKEY_LOCAL_MACHINE does not name the saver"
test -z "$(window_named 'Quorvane Screen Saver 2\.0')" || fail "the install step left a window"
# Run again by hand, it ends by itself and changes nothing.
before=$(cat "$QUORVANE_HOME"/registry/*.reg)
timeout 20 "$MANAGER" /i || fail "/i failed"
test "$(cat "$QUORVANE_HOME"/registry/*.reg)" = "$before" || fail "a second /i changed the registry"
echo "manager install: ok"
