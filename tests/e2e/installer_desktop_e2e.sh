# The installer's desktop side in temporary XDG folders and a temporary
# $HOME: every entry it writes passes desktop-file-validate, --hosts twice
# leaves one program in ~/.xscreensaver, at its end, run by the link without
# blanks in QUORVANE_HOME (a missing ~/.xscreensaver is made from the
# system's list when xscreensaver is installed), --uninstall leaves the
# user's data and nothing else of ours (no empty folder, no backup) and says
# so when run again, --purge takes the rest.
source "$(dirname "$0")/lib.sh"
export HOME="$DESKTOP_HOME/home"
mkdir -p "$HOME"
printf 'mode:\t\trandom\nprograms:\t\t\\\n\t\tmaze -root\t\\n\\\n\n\nlock:\t\tFalse\n' > "$HOME/.xscreensaver"
original=$(cat "$HOME/.xscreensaver")
installer() { "$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" "$@"; }

installer --hosts --autostart > "$DESKTOP_HOME/first.log" || fail "the installation failed"
installer --hosts > "$DESKTOP_HOME/second.log" || fail "the second installation failed"
entries=(
  "$XDG_DATA_HOME/applications/quorvane-manager.desktop"
  "$XDG_DATA_HOME/applications/quorvane-language.desktop"
  "$XDG_DATA_HOME/applications/screensavers/quorvane.desktop"
  "$XDG_CONFIG_HOME/autostart/quorvane-idle.desktop"
)
for entry in "${entries[@]}"; do
  test -f "$entry" || fail "no $entry"
  desktop-file-validate "$entry" || fail "$entry does not validate"
  grep -q "^Exec=\"$INSTALL/" "$entry" || fail "$entry does not start a program of the install folder"
done
grep -qx "Exec=\"$INSTALL/quorvane.scr\" -root" "${entries[2]}" || fail "the screensaver entry: $(grep Exec "${entries[2]}")"
grep -q "^Categories=Settings;DesktopSettings;$" "${entries[0]}" || fail "the manager's categories"
for size in 48 256; do
  icon="$XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/quorvane.png"
  test "$(identify -format %wx%h "$icon")" = "${size}x${size}" || fail "no ${size}-pixel icon"
done
LAUNCHER="$QUORVANE_HOME/bin/quorvane"
test "$(readlink -f "$LAUNCHER")" = "$(readlink -f "$SAVER")" || fail "the daemons' command is no link to quorvane.scr"
test "$(grep -c "$LAUNCHER -root" "$HOME/.xscreensaver")" = 1 || fail "~/.xscreensaver: $(cat "$HOME/.xscreensaver")"
grep -q "maze -root" "$HOME/.xscreensaver" || fail "the user's program went: $(cat "$HOME/.xscreensaver")"
grep -q "as program 2 " "$DESKTOP_HOME/second.log" || fail "Quorvane is not said to be the second program: $(cat "$DESKTOP_HOME/second.log")"
test "$(cat "$HOME/.xscreensaver.quorvane-backup")" = "$original" || fail "no backup of ~/.xscreensaver"
grep -q "wrote $XDG_DATA_HOME/applications/quorvane-manager.desktop" "$DESKTOP_HOME/first.log" ||
  fail "the installer did not report the entry it wrote: $(cat "$DESKTOP_HOME/first.log")"

# Without ~/.xscreensaver one is made from the system's list, every program
# of it kept; without --autostart the session starts nothing.
rm -rf "$DESKTOP_HOME/config"
mv "$HOME/.xscreensaver" "$HOME/.xscreensaver.kept"
mv "$HOME/.xscreensaver.quorvane-backup" "$HOME/.xscreensaver.backup.kept"
installer --hosts > /dev/null || fail "the installation without ~/.xscreensaver failed"
system_list=/etc/X11/app-defaults/XScreenSaver
if [ -f "$system_list" ]; then
  for program in $(awk '/^\*programs:/,/\\n$/' "$system_list" | grep -o '[a-z0-9-]* --root' | cut -d' ' -f1); do
    grep -q "$program --root" "$HOME/.xscreensaver" || fail "the made ~/.xscreensaver lacks $program"
  done
  grep -q "$LAUNCHER -root" "$HOME/.xscreensaver" || fail "the made ~/.xscreensaver lacks Quorvane"
  installer --uninstall > /dev/null
  test ! -e "$HOME/.xscreensaver" || fail "the ~/.xscreensaver Quorvane made stayed: $(cat "$HOME/.xscreensaver")"
  installer > /dev/null
else
  test ! -e "$HOME/.xscreensaver" || fail "the installer made a ~/.xscreensaver without xscreensaver"
fi
test ! -e "$XDG_CONFIG_HOME/autostart/quorvane-idle.desktop" || fail "an installation asked for no autostart wrote one"
mv "$HOME/.xscreensaver.kept" "$HOME/.xscreensaver"
mv "$HOME/.xscreensaver.backup.kept" "$HOME/.xscreensaver.quorvane-backup"
installer --autostart > /dev/null || fail "the installation with --autostart failed"

sqlite3 "$INSTALL/qvsaver.mdb" "insert into listas (NomLista, Usuario) values ('mine', 'me');"
user_data=$(cd "$QUORVANE_HOME" && find . -type f \( -name '*.mdb' -o -name '*.ini' -o -name '*.reg' -o -name system-parameters \) | sort)
installer --uninstall > "$DESKTOP_HOME/uninstall.log" || fail "the uninstallation failed"
grep -q "removed $INSTALL/quorvane.scr" "$DESKTOP_HOME/uninstall.log" || fail "no report: $(cat "$DESKTOP_HOME/uninstall.log")"
test "$(cd "$QUORVANE_HOME" && find . -type f | sort)" = "$user_data" ||
  fail "left besides the user's data: $(cd "$QUORVANE_HOME" && find . -type f | sort)"
test -z "$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -mindepth 1)" || fail "left: $(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -mindepth 1)"
test ! -e "$QUORVANE_HOME/bin" || fail "the daemons' command stayed"
test "$(cat "$HOME/.xscreensaver")" = "$original" || fail "~/.xscreensaver after: $(cat "$HOME/.xscreensaver")"
test ! -e "$HOME/.xscreensaver.quorvane-backup" || fail "the backup stayed"
test "$(sqlite3 "$INSTALL/qvsaver.mdb" "select count(*) from listas where NomLista = 'mine';")" = 1 ||
  fail "the settings were lost"

installer --uninstall > "$DESKTOP_HOME/again.log" || fail "the second uninstallation failed"
grep -q "nothing of Quorvane is left to remove" "$DESKTOP_HOME/again.log" || fail "second run: $(cat "$DESKTOP_HOME/again.log")"
installer --purge > /dev/null || fail "--purge failed"
test ! -e "$QUORVANE_HOME" || fail "--purge left $QUORVANE_HOME"
# For every user: the same entries in the first of $XDG_DATA_DIRS and $XDG_CONFIG_DIRS, root only.
export XDG_DATA_DIRS="$DESKTOP_HOME/system/share:/usr/share" XDG_CONFIG_DIRS="$DESKTOP_HOME/system/xdg"
if [ "$(id -u)" = 0 ]; then
  installer --system --autostart > /dev/null || fail "--system failed"
  for entry in share/applications/quorvane-manager.desktop share/applications/quorvane-language.desktop \
               share/icons/hicolor/256x256/apps/quorvane.png xdg/autostart/quorvane-idle.desktop; do
    test -f "$DESKTOP_HOME/system/$entry" || fail "--system did not write $entry"
  done
  installer --uninstall --system > /dev/null || fail "--uninstall --system failed"
  test -z "$(find "$DESKTOP_HOME/system" -mindepth 2)" || fail "left for every user: $(find "$DESKTOP_HOME/system" -mindepth 2)"
else
  installer --system > /dev/null 2>&1 && fail "--system ran without root"
fi
installer --purge > /dev/null || fail "--purge failed"
echo "installer desktop: ok"
