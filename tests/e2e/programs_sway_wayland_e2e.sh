# The programs in a sway session of two outputs: the show, though the
# session has Xwayland, draws through Qt's Wayland platform, covers every
# output with the theme's pictures and a key ends it; made to draw through
# Xwayland it covers the focused one (sway puts every full-screen X window
# there) and a key ends it; without X the launcher
# shows cut to its outline; the language selector shows and Escape closes
# it; the preview says it needs X; the sound player and the install step
# work. Screenshots through grim.
source "$(dirname "$0")/wayland_session.sh"
start_sway_session
source "$(dirname "$0")/wayland_programs.sh"
swaymsg -q create_output
# The active outputs, one a line: "x,y,width,height".
outputs() { swaymsg -t get_outputs | jq -r '.[] | select(.active) | "\(.rect.x),\(.rect.y),\(.rect.width),\(.rect.height)"'; }
wait_for 10 'test "$(outputs | wc -l)" = 2' || fail "sway has no second output: $(outputs)"
# The rectangle of the window with this title ("x,y,width,height"), empty if none.
window_rect() {
  swaymsg -t get_tree | jq -r --arg title "$1" '.. | objects | select(.name? == $title and
    (.type == "con" or .type == "floating_con")) | "\(.rect.x),\(.rect.y),\(.rect.width),\(.rect.height)"' | head -1
}
window_shown() { test -n "$(window_rect "$1")"; }
# shows_pictures <how many outputs>: the first ones' centres show pictures.
shows_pictures() {
  grim "$SHOT" || return 1
  local x y w h
  while IFS=, read -r x y w h; do
    is_picture "$(pixel_of "$SHOT" $((x + w / 2)) $((y + h / 2)))" || return 1
  done < <(outputs | head -"$1")
}
# show_and_end native|xwayland
show_and_end() {
  if [ "$1" = native ]; then "$SAVER" /s & else QT_QPA_PLATFORM=xcb "$SAVER" /s & fi
  local show=$!
  wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start ($1)"
  local covered=2
  [ "$1" = native ] || covered=1
  wait_for 30 "shows_pictures $covered" || fail "not every output shows a picture ($1)"
  keep_shot "$SHOT" "show-sway-$1.png"
  key_ends "$show" "($1)"
  test "$(screen_save_active)" = 0 || fail "the mark stayed after the show ($1)"
}
show_and_end native
show_and_end xwayland

lives_without_x "$MANAGER"
wait_for 20 'window_shown "Quorvane Control Manager"' || fail "no launcher without X"
sleep 1
grim "$SHOT"
keep_shot "$SHOT" manager-sway-native.png
IFS=, read -r x y w h <<<"$(window_rect "Quorvane Control Manager")"
desktop=$(pixel_of "$SHOT" $((x - 10)) $((y + h / 2)))
corner=$(pixel_of "$SHOT" $((x + w - 2)) $((y + h - 2)))
inside=$(pixel_of "$SHOT" $((x + w / 2)) $((y + 20)))
test "$corner" = "$desktop" || fail "the launcher's corner is $corner, not the desktop's $desktop: it is not cut to its outline"
test "$inside" != "$desktop" || fail "the launcher draws nothing where it is"
kill "$pid"
wait "$pid" 2>/dev/null || true

language_selector_without_x
other_programs_without_x
echo "programs under sway: ok"
