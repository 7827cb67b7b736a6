# The wallpaper setter's place and clicks. It opens centred on the
# configuration window also when another window had the focus (none of the
# manager's windows is active then). Under a window manager that moves
# windows when asked (openbox), choosing a placement by a click on its label
# leaves the next click alone: one OK sets the wallpaper and closes it.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
install_programs
skip_launcher
export QV_DESKTOP_WALLPAPER=none
add_theme 5 2 "" "$SOURCE_DIR/assets/backgrounds/bricks_red.jpg"
tile_wallpaper() {
  grep -i '^"TileWallpaper"=' "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg" 2>/dev/null | cut -d= -f2 | tr -d '"'
}
# The middle of a window on the screen as "x y".
middle() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                           /Width:/{w=$2} /Height:/{h=$2} END{print int(x + w / 2), int(y + h / 2)}'
}

"$MANAGER" & manager=$!
wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
window=$(config_window)
coproc OTHER { exec "$BIN/qv-test-parent-window" 200 100; }
read -r other <&"${OTHER[0]}"
xdotool windowfocus --sync "$other"
sleep 1                        # the manager has seen its window lose the focus
open_setter
sleep 0.5
read -r cx cy <<<"$(middle "$window")"
read -r sx sy <<<"$(middle "$setter")"
[ $((cx - sx)) -ge -2 ] && [ $((cx - sx)) -le 2 ] && [ $((cy - sy)) -ge -2 ] && [ $((cy - sy)) -le 2 ] ||
  fail "the setter's middle is at $sx,$sy, the configuration window's at $cx,$cy"
click_at "$setter" 300 192     # Cancel
wait_for 10 'test -z "$(wallpaper_window)"' || fail "Cancel left the window"

HOME="$DESKTOP_HOME" XDG_CACHE_HOME="$DESKTOP_HOME/cache" openbox >/dev/null 2>&1 &
wait_for 10 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
sleep 1
open_setter
sleep 0.5
click_at "$setter" 90 148      # the label "Tiled (texture)"
sleep 0.5
click_at "$setter" 190 192     # OK, once
wait_for 5 'test -z "$(wallpaper_window)"' || fail "the first OK after choosing a placement was lost"
test "$(tile_wallpaper)" = 1 || fail "registry TileWallpaper: $(tile_wallpaper)"
kill "$manager"
echo "manager wallpaper setter's place and clicks: ok"
