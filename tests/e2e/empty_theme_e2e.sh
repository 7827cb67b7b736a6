# A theme of one picture shows the bouncing-lines animation with its hint
# instead of the picture; a click ends the show.
source "$(dirname "$0")/lib.sh"
install_programs
convert -size 160x90 xc:red "$QUORVANE_HOME/only.png"
add_theme 2 0 "$(printf '1%.0s' $(seq 128))" "$QUORVANE_HOME/only.png"
"$SAVER" /s & show=$!
wait_for 20 'test "$(show_window_size)" = 800x600' || fail "no full-screen show window"
sleep 7  # the logo's five seconds, then the animation
import -window root "$SHOT"
[ -n "${QV_KEEP_SHOTS:-}" ] && cp "$SHOT" "$QV_KEEP_SHOTS/empty-theme.png"
hint=$(convert "$SHOT" -crop 207x101+0+0 -format '%[fx:mean]' info:)
awk "BEGIN{exit !($hint > 0.05)}" || fail "no hint picture at the top left (mean $hint)"
test "$(pixel 400 300)" != "255,0,0" || fail "the single picture is shown instead of the animation"
lines=$(convert "$SHOT" -crop 800x380+0+220 -format '%[fx:mean]' info:)
awk "BEGIN{exit !($lines > 0.001)}" || fail "no lines drawn (mean $lines)"
running $show || fail "the show ended by itself"
xdotool mousemove 600 500 click 1
wait_for 20 'ended $show' || fail "a click did not end the animation"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "empty theme: ok"
