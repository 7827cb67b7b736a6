# A picture of the theme made the tiled wallpaper from the configuration
# window: the Windows bitmap, the registry values and win.ini are written,
# and the X root window shows the picture repeated. Cancel writes nothing.
source "$(dirname "$0")/lib.sh"
install_programs
skip_launcher
export QV_DESKTOP_WALLPAPER=x11root
tile="$SOURCE_DIR/assets/backgrounds/bricks_red.jpg"   # 128 x 128
add_theme 5 2 "" "$tile"
bitmap="$QUORVANE_HOME/Windows/quorvane_Wallpaper.bmp"
desktop_value() {
  grep -i "^\"$1\"=" "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg" 2>/dev/null | cut -d= -f2 | tr -d '"'
}

"$MANAGER" & manager=$!
wait_for 20 'test -n "$(config_window)"' || fail "no configuration window"
window=$(config_window)
sleep 1
open_setter
click_at "$setter" 300 192     # Cancel
wait_for 10 'test -z "$(wallpaper_window)"' || fail "Cancel left the window"
test ! -e "$bitmap" || fail "Cancel wrote the bitmap"
test -z "$(desktop_value TileWallpaper)" || fail "Cancel wrote the registry"

open_setter
click_at "$setter" 90 148      # "Tiled (texture)"
click_at "$setter" 190 192     # OK
wait_for 10 'test -z "$(wallpaper_window)"' || fail "OK left the window"
test -f "$bitmap" || fail "no bitmap"
case "$(identify -format %m "$bitmap")" in BMP*) ;; *) fail "the bitmap is not a BMP file" ;; esac
test "$(desktop_value Wallpaper)" = "$bitmap" || fail "registry Wallpaper: $(desktop_value Wallpaper)"
test "$(desktop_value TileWallpaper)" = 1 || fail "registry TileWallpaper: $(desktop_value TileWallpaper)"
test "$(desktop_value WallpaperStyle)" = 0 || fail "registry WallpaperStyle: $(desktop_value WallpaperStyle)"
grep -qx "TileWallpaper=1" "$QUORVANE_HOME/Windows/win.ini" || fail "win.ini: $(cat "$QUORVANE_HOME/Windows/win.ini")"
grep -qx "wallpaper=$bitmap" "$QUORVANE_HOME/Windows/win.ini" || fail "win.ini has no wallpaper"

# The tile repeats every 128 pixels across and down the root window (seen
# above and below the configuration window, which stays open).
for at in "10 20" "50 60" "100 5"; do
  set -- $at
  first=$(pixel "$1" "$2")
  test "$first" != "0,0,0" || fail "the root is black at $1,$2"
  for step in "128 0" "256 0" "640 0" "512 512"; do
    set -- $at $step
    test "$(pixel $(($1 + $3)) $(($2 + $4)))" = "$first" || fail "the tile does not repeat at +$3,+$4 from $1,$2"
  done
done
test "$(pixel 10 20)" != "$(pixel 70 50)" || fail "the root is one colour, not the picture"
click_at "$window" 57 403      # OK
wait_for 10 'ended $manager' || fail "OK did not end the manager"
echo "manager wallpaper: ok"
