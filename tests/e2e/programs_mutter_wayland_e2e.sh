# The programs in a GNOME session (mutter, headless, with Xwayland): the
# show through Xwayland fills the output with the theme's pictures and a
# key ends it; without X (Qt's Wayland platform) the show, the launcher and
# the language selector run and the show ends as the system asks; the
# preview says it needs X; the sound player and the install step work.
# mutter copies no screen for a client, so the pictures are those the
# show's X window drew. Keys through mutter's remote desktop reach no
# client here, so the X show's key comes through Xwayland (XTEST).
source "$(dirname "$0")/wayland_session.sh"
start_mutter_session
source "$(dirname "$0")/wayland_programs.sh"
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
xdotool key space
wait_for 20 "ended $show" || fail "a key did not end the show through Xwayland"

lives_without_x "$SAVER" /s
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start without X"
sleep 2
running "$pid" || fail "the show without X ended by itself"
kill "$pid"
wait_for 20 "ended $pid" || fail "the show without X did not end when asked"
test "$(screen_save_active)" = 0 || fail "the mark stayed after the show without X"

lives_without_x "$MANAGER"
kill "$pid"
wait "$pid" 2>/dev/null || true
lives_without_x "$INSTALL/Idiomat.exe"
kill "$pid"
wait "$pid" 2>/dev/null || true
other_programs_without_x
echo "programs under mutter: ok"
