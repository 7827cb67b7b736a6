# A theme with pan and zoom and a long interval: once its picture is in,
# two screenshots a second apart differ while no transition runs, and the
# picture covers the screen: no pixel on the screen's edges is as dark as
# the black background or the window's grey (the picture's own pixels are
# all brighter).
source "$(dirname "$0")/lib.sh"
install_programs
# Two pictures (a show needs two) with detail everywhere, none of it dark.
photos=()
for seed in 29 30; do
  photos+=("$QUORVANE_HOME/detail$seed.png")
  convert -seed $seed -size 640x400 plasma:fractal +level 40%,100% "${photos[-1]}"
done
add_theme 60 2 "$NO_EFFECTS" "${photos[@]}"
sqlite3 "$INSTALL/qvsaver.mdb" "update listas set Paneo = -1, Color_Fondo = 0;"

# The edge of a screenshot ("800x1+0+0") whose darkest pixel (its
# brightest channel) is darker than the picture's darkest, if any.
dark_edge() {
  local edge bright
  for edge in 800x1+0+0 800x1+0+599 1x600+0+0 1x600+799+0; do
    bright=$(convert "$1" -crop "$edge" +repage -fx 'max(r,max(g,b))' -format '%[fx:minima]' info:)
    awk -v b="$bright" 'BEGIN { exit !(b < 0.35) }' && { echo "$edge ($bright)"; return; }
  done
  return 0
}
shot_covered() { import -window root "$SHOT" && test -z "$(dark_edge "$SHOT")"; }

"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
# The window's grey, then the logo fitted over black; the picture, once in,
# covers the screen.
wait_for 60 shot_covered || fail "the picture never covered the screen"
sleep 1
first="$QUORVANE_HOME/first.png"
second="$QUORVANE_HOME/second.png"
import -window root "$first"
sleep 1
import -window root "$second"
running $show || fail "the show ended by itself"
moved=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
[ "${moved%% *}" -gt 1000 ] 2>/dev/null || fail "the picture did not move in a second ($moved pixels changed)"
for shot in "$first" "$second"; do
  dark=$(dark_edge "$shot")
  [ -z "$dark" ] || fail "the background shows on the edge $dark of $(basename "$shot")"
done
xdotool key Escape
wait_for 20 'ended $show' || fail "a key did not end the show"
echo "pan and zoom: ok ($moved pixels changed in a second)"
