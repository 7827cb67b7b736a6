# The programs in a GNOME session (mutter, headless, with Xwayland): the
# show through Xwayland fills the output with the theme's pictures and a
# key ends it; without X (Qt's Wayland platform) the show, the launcher and
# the language selector run, a key ends the show and Escape closes the
# selector; the preview says it needs X; the sound player and the install
# step work. mutter copies no screen for a client, so the pictures are
# those the show's X window drew.
source "$(dirname "$0")/wayland_session.sh"
start_mutter_session
source "$(dirname "$0")/wayland_programs.sh"
# Without X nothing tells whether a window is on the screen: a program that
# lives has shown it, or would have ended.
window_shown() { running "$pid"; }
show_window() { window_named 'Quorvane Screen Saver 2\.0'; }
show_picture() {
  local id; id=$(show_window)
  [ -n "$id" ] && import -window "$id" "$SHOT" 2>/dev/null &&
    is_picture "$(pixel_of "$SHOT" "$(( $(identify -format %w "$SHOT") / 2 ))" "$(( $(identify -format %h "$SHOT") / 2 ))")"
}

"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start through Xwayland"
wait_for 20 'test -n "$(show_window)"' || fail "no show window through Xwayland"
wait_for 10 'test "$(window_size "$(show_window)")" = 1920x1080' || fail "the show's window is $(window_size "$(show_window)")"
wait_for 30 show_picture || fail "the show through Xwayland shows no picture"
keep_shot "$SHOT" show-mutter-xwayland.png
key_ends "$show" "through Xwayland"

lives_without_x "$SAVER" /s
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start without X"
sleep 2
key_ends "$pid" "without X"
test "$(screen_save_active)" = 0 || fail "the mark stayed after the show without X"

lives_without_x "$MANAGER"
kill "$pid"
wait "$pid" 2>/dev/null || true
language_selector_without_x
other_programs_without_x
echo "programs under mutter: ok"
