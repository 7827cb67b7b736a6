# The Debian package named by QV_PACKAGE (scripts/build-package makes it;
# without it the test is skipped): lintian finds no error; apt-get installs
# it; a new user's first start of the daemons' command, with nothing but
# HOME, PATH and DISPLAY as mate-screensaver gives, lays out the user's home
# and draws the empty-theme animation; a newer package's first start brings
# the home up to date and keeps the settings; apt-get remove takes the
# system's files and leaves the user's.
source "$(dirname "$0")/package_lib.sh"
lintian --fail-on error "$PACKAGE" || fail "lintian reports errors"
for file in /usr/lib/quorvane/quorvane.scr "/usr/lib/quorvane/Quorvane Screen Saver.exe" \
            /usr/libexec/xscreensaver/quorvane /usr/share/xscreensaver/config/quorvane.xml \
            /usr/share/applications/screensavers/quorvane.desktop /usr/share/quorvane/schema.sql \
            /usr/bin/quorvane-manager /usr/share/man/man1/quorvane-manager.1.gz; do
  test -e "$file" || fail "the package did not install $file"
done

as_new_user /usr/libexec/xscreensaver/quorvane -root & show=$!
wait_for 30 'test -s "$HOME_INSTALL/package-version"' || fail "the first start laid out no home"
test "$(readlink "$HOME_INSTALL/quorvane.scr")" = /usr/lib/quorvane/quorvane.scr ||
  fail "the install folder holds no link to the package's saver"
test "$(readlink "$USER_HOME/.local/share/quorvane/Windows/System/quorvane.scr")" = /usr/lib/quorvane/quorvane.scr ||
  fail "the system folder holds no link to the package's saver"
test -s "$HOME_INSTALL/qvsaver.mdb" || fail "no settings database"
grep -qx 'Program Files/Quorvane/quorvane.scr' "$HOME_INSTALL/installed-files.txt" ||
  fail "the list of installed files does not name the program's link"
# The empty-theme animation moves.
sleep 6  # the logo's five seconds
wait_for 20 moving || fail "the first start draws nothing that moves"
[ -n "${QV_KEEP_SHOTS:-}" ] && cp "$SHOT.2.png" "$QV_KEEP_SHOTS/package-first-start.png"
running $show || fail "the show ended by itself"
kill -TERM $show
wait_for 20 'ended $show' || fail "the show outlived the daemon's end signal"

# An older package's home: the next start brings it up to date, keeping the
# settings and the user's profile values.
echo 1.9.0 > "$HOME_INSTALL/package-version"
rm "$HOME_INSTALL/help.html"
printf '\n[Mine]\nKept=yes\n' >> "$HOME_INSTALL/languages.ini"
sqlite3 "$HOME_INSTALL/qvsaver.mdb" "insert into listas (NomLista, Usuario) values ('kept', 'someone');"
as_new_user quorvane-manager /I || fail "the manager's install step failed after an upgrade"
test "$(cat "$HOME_INSTALL/package-version")" != 1.9.0 || fail "the start did not upgrade the home"
test -s "$HOME_INSTALL/help.html" || fail "the upgrade did not bring back help.html"
grep -qx 'Kept=yes' "$HOME_INSTALL/languages.ini" || fail "the upgrade lost the user's profile value"
test "$(sqlite3 "$HOME_INSTALL/qvsaver.mdb" "select count(*) from listas where NomLista = 'kept';")" = 1 ||
  fail "the upgrade lost the settings"
extra=$(comm -23 <(find /usr/lib/quorvane -mindepth 1 | sort) <(dpkg -L quorvane | sort))
[ -z "$extra" ] || fail "the programs wrote into the package's folder: $extra"

apt remove quorvane || fail "apt-get cannot remove the package"
for file in /usr/lib/quorvane /usr/libexec/xscreensaver/quorvane /usr/share/quorvane; do
  test ! -e "$file" || fail "apt-get remove left $file"
done
test -s "$HOME_INSTALL/qvsaver.mdb" || fail "apt-get remove took the user's settings"
echo "debian package: ok"
