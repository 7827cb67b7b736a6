# Shared steps of the end-to-end scripts: a fresh QUORVANE_HOME with the
# programs installed, waiting for conditions, reading pixels and the registry.
set -euo pipefail
BIN=$1
export QUORVANE_HOME
QUORVANE_HOME=$(mktemp -d)
# The desktop's folders (menu entries, icons, autostart) of a test user.
DESKTOP_HOME=$(mktemp -d)
export XDG_DATA_HOME="$DESKTOP_HOME/data" XDG_CONFIG_HOME="$DESKTOP_HOME/config"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$QUORVANE_HOME" "$DESKTOP_HOME"' EXIT
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SAVER="$QUORVANE_HOME/Windows/System/quorvane.scr"
INSTALL="$QUORVANE_HOME/Program Files/Quorvane"
SHOT="$QUORVANE_HOME/shot.png"
MANAGER="$INSTALL/Quorvane Screen Saver.exe"

fail() { echo "FAIL: $*" >&2; exit 1; }
install_programs() { "$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" >/dev/null; }
# wait_for <seconds> '<command>': true as soon as the command, evaluated
# anew each time, succeeds.
wait_for() {
  local tries=$(( $1 * 10 ))
  for _ in $(seq "$tries"); do eval "$2" && return 0; sleep 0.1; done
  return 1
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# The colour of one pixel of the screen as "red,green,blue" ("64,64,64").
pixel() {
  import -window root "$SHOT" &&
    convert "$SHOT" -format "%[fx:int(255*p{$1,$2}.r+.5)],%[fx:int(255*p{$1,$2}.g+.5)],%[fx:int(255*p{$1,$2}.b+.5)]" info:
}
screen_save_active() {
  grep -i '^"ScreenSaveActive"=' "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg" 2>/dev/null | cut -d= -f2 | tr -d '"'
}
# add_theme <intervalo> <despliegue> <efectos> <picture...>: the active theme
# of the test user, its pictures in the order given.
add_theme() {
  local intervalo=$1 despliegue=$2 efectos=$3; shift 3
  local db="$INSTALL/qvsaver.mdb"
  sqlite3 "$db" "insert into listas (NomLista, Usuario, actual, intervalo, despliegue, despliegue_aleatorio,
                   Efectos, Efecto_Random) values ('e2e', '$LOGNAME', -1, '$intervalo', $despliegue, 0, '$efectos', 0);"
  local id; id=$(sqlite3 "$db" "select max(ID) from listas;")
  for picture in "$@"; do
    sqlite3 "$db" "insert into paths (ID, Keyname, FullPath, filename)
                   values ($id, 'FILE', '$picture', '$(basename "$picture")');"
  done
}
export LOGNAME=quorvane-e2e
# Effect masks of a theme: every transition, or none (each picture at once).
ALL_EFFECTS=$(printf '1%.0s' $(seq 128))
NO_EFFECTS=$(printf '0%.0s' $(seq 128))
# solid_pictures <colour...>: a 160x90 PNG of each colour (ImageMagick's
# names) in QUORVANE_HOME; their paths, in that order, in the array `pictures`.
solid_pictures() {
  pictures=()
  for colour in "$@"; do
    convert -size 160x90 "xc:$colour" "$QUORVANE_HOME/$colour.png"
    pictures+=("$QUORVANE_HOME/$colour.png")
  done
}
# The size of the visible show window ("800x600"), empty while there is none.
show_window_size() {
  local id
  id=$(xdotool search --onlyvisible --name '^Quorvane Screen Saver 2\.0$' 2>/dev/null | head -1)
  [ -n "$id" ] && xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}
# The id of the first visible window with exactly this title, empty if none.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# The size of a window ("441x252").
window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
# Sends keys to a window after giving it the focus (there is no window manager).
keys_to() { local id=$1; shift; xdotool windowfocus --sync "$id" key "$@"; }
# The screen saver the registry names for the desktop.
registered_saver() {
  grep -i '^"SCRNSAVE.EXE"=' "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg" 2>/dev/null | cut -d= -f2 | tr -d '"'
}

# The configuration window: the first visible one with the program's title
# and the window's size (a dialog over it has the same title).
config_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Quorvane Screen Saver 2\.0$' 2>/dev/null); do
    [ "$(window_size "$w")" = 521x425 ] && { echo "$w"; return; }
  done
}
dialog_over() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Quorvane Screen Saver 2\.0$' 2>/dev/null); do
    [ "$w" != "$1" ] && { echo "$w"; return; }
  done
}
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The normal start opens the configuration window instead of the launcher.
skip_launcher() { printf '[SETTINGS]\nMnu_HideSplash=1\n' > "$INSTALL/settings.ini"; }
launcher_window() { window_named "Quorvane Control Manager"; }
# set_idle_timeout <seconds>: the screen-saver timeout the idle starter reads
# from the installed registry.
set_idle_timeout() {
  local hive="$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg"
  sed -i '/^\[HKEY_CURRENT_USER\\Control Panel\\Desktop\]$/a "ScreenSaveTimeOut"="'"$1"'"' "$hive"
  grep -q '"ScreenSaveTimeOut"="'"$1"'"' "$hive" || fail "cannot set the timeout"
}
# The wallpaper setter, by its English title; open_setter opens it from the
# configuration window ($window) and names it $setter.
wallpaper_window() { window_named "Wallpaper options"; }
open_setter() {
  click_at "$window" 380 332   # "Set as wallpaper" under the preview
  wait_for 10 'test -n "$(wallpaper_window)"' || fail "no wallpaper window"
  setter=$(wallpaper_window)
}
