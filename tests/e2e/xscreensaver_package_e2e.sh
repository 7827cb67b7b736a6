# xscreensaver 6 with the Debian package installed (QV_PACKAGE, as in
# debian_package_e2e.sh): a user who never ran Quorvane runs the package's
# quorvane-install --hosts, which lays out the home and puts Quorvane at the
# end of the programs of a new ~/.xscreensaver. -select runs the package's
# saver, which draws the theme's pictures; after a settings save as
# xscreensaver-settings makes it, -activate draws them again; -deactivate
# ends the show and leaves no process of it.
source "$(dirname "$0")/package_lib.sh"
source "$(dirname "$0")/xscreensaver_user.sh"
source "$(dirname "$0")/xscreensaver_show.sh"
SAVER=/usr/lib/quorvane/quorvane.scr
as_xs_user /usr/bin/quorvane-install --hosts > "$XS_DIR/install.log" 2>&1 ||
  fail "the installation failed: $(cat "$XS_DIR/install.log")"
number=$(sed -n 's/.* as program \([0-9]*\) .*/\1/p' "$XS_DIR/install.log")
[ -n "$number" ] || fail "no program number: $(cat "$XS_DIR/install.log")"
XS_INSTALL="$XS_HOME/.local/share/quorvane/Program Files/Quorvane"
test -s "$XS_INSTALL/package-version" || fail "--hosts laid out no home of the package: $(cat "$XS_DIR/install.log")"
entry=$(sed -n 's/^[[:space:]]*"Quorvane"[[:space:]]*\([^[:space:]]*\) -root.*/\1/p' "$XS_HOME/.xscreensaver")
[ -n "$entry" ] || fail "no Quorvane in ~/.xscreensaver: $(cat "$XS_HOME/.xscreensaver")"
# The command runs the package's saver, whether named by a path or found on
# the daemon's PATH and program folder.
command=$(PATH=/usr/bin:/bin:/usr/libexec/xscreensaver command -v "$entry" || true)
test "$(readlink -f "$command")" = "$SAVER" || fail "~/.xscreensaver runs $entry, not the package's saver"
xs_theme "$XS_INSTALL/qvsaver.mdb"
# The shows running as the user's, by the program each process runs.
show_programs() { for pid in $(show_processes); do readlink "/proc/$pid/exe" || true; done; }

start_xscreensaver
as_xs_user xscreensaver-command -select "$number" >/dev/null || fail "-select $number was refused"
wait_for 30 'is_picture "$(pixel 400 300)"' || fail "-select $number: no picture: $(pixel 400 300); $(tail -5 "$XS_DIR/xscreensaver.log")"
show_programs | grep -qx "$SAVER" || fail "the show is not the package's saver: $(show_programs)"
as_xs_user xscreensaver-command -deactivate >/dev/null
wait_for 20 'test -z "$(show_processes)"' || fail "-deactivate left $(shown_processes)"

settings_save "$number" "$entry"
! grep -q -e "$entry -root" -e '"Quorvane"' "$XS_HOME/.xscreensaver" ||
  fail "the save did not rewrite the line: $(grep -A3 Quorvane "$XS_HOME/.xscreensaver")"
as_xs_user xscreensaver-command -activate >/dev/null || fail "-activate was refused"
wait_for 30 'is_picture "$(pixel 400 300)"' || fail "after the save: no picture: $(pixel 400 300); $(tail -5 "$XS_DIR/xscreensaver.log")"
show_programs | grep -qx "$SAVER" || fail "after the save, the show is not the package's saver: $(show_programs)"
[ -n "${QV_KEEP_SHOTS:-}" ] && import -window root "$QV_KEEP_SHOTS/xscreensaver-package.png"
as_xs_user xscreensaver-command -deactivate >/dev/null
wait_for 20 'test -z "$(show_processes)"' || fail "-deactivate left $(shown_processes)"
stop_xscreensaver
echo "xscreensaver with the package: ok"
