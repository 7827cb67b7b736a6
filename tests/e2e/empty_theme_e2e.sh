# A theme of one picture shows the bouncing-lines animation with its hint
# instead of the picture; a click ends the show.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red
add_theme 2 0 "$ALL_EFFECTS" "${pictures[@]}"
"$SAVER" /s & show=$!
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "no full-screen show window"
# brighter <geometry> <level>: that part of the last screenshot is brighter.
brighter() { awk "BEGIN{exit !($(convert "$SHOT" -crop "$1" -format '%[fx:mean]' info:) > $2)}"; }
# mostly_black <geometry>: more than half of that part is black (the logo is not).
mostly_black() { awk "BEGIN{exit !($(convert "$SHOT" -crop "$1" -threshold 5% -format '%[fx:mean]' info:) < 0.5)}"; }
# After the logo's five seconds: the hint at the top left, lines on black below it.
animation_on() {
  import -window root "$SHOT" && brighter 207x101+0+0 0.05 &&
    brighter 800x380+0+220 0.001 && mostly_black 800x380+0+220
}
wait_for 20 animation_on || fail "no hint and lines after the logo"
[ -n "${QV_KEEP_SHOTS:-}" ] && cp "$SHOT" "$QV_KEEP_SHOTS/empty-theme.png"
test "$(pixel 400 300)" != "255,0,0" || fail "the single picture is shown instead of the animation"
running $show || fail "the show ended by itself"
xdotool mousemove 600 500 click 1
wait_for 20 'ended $show' || fail "a click did not end the animation"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "empty theme: ok"
