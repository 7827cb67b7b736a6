# Two monitors side by side (run by two_monitors.sh): /s puts a show window
# over each, each showing the theme's pictures, the right one a picture
# further on; a monitor that goes takes its window, one that comes gets one;
# a key ends both, the process ends and the mark is cleared.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red lime blue
add_theme 3 0 "$NO_EFFECTS" "${pictures[@]}"
is_picture() { case "$1" in 255,0,0|0,255,0|0,0,255) return 0 ;; esac; return 1; }
# The geometry of every visible show window, in x order ("960x600+0+0 ...").
show_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Quorvane Screen Saver 2\.0$' 2>/dev/null); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                              /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'
  done | sort -t+ -k2 -n | xargs
}
# Both halves at once, from one screenshot.
halves() {
  import -window root "$SHOT" &&
    convert "$SHOT" -format "%[fx:int(255*p{480,300}.r+.5)],%[fx:int(255*p{480,300}.g+.5)],%[fx:int(255*p{480,300}.b+.5)] %[fx:int(255*p{1440,300}.r+.5)],%[fx:int(255*p{1440,300}.g+.5)],%[fx:int(255*p{1440,300}.b+.5)]" info:
}
both_show_pictures() {
  local left right
  read -r left right <<<"$(halves)"
  is_picture "$left" && is_picture "$right" && [ "$left" != "$right" ]
}

test "$(xrandr --listmonitors | head -1)" = "Monitors: 2" || fail "the server does not show two monitors"
"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
wait_for 20 'test "$(show_windows)" = "960x600+0+0 960x600+960+0"' || fail "no window per monitor: $(show_windows)"
wait_for 20 'both_show_pictures' || fail "the two halves do not show two pictures: $(halves)"
convert "$SHOT" -crop 960x600+0+0 +repage "$QUORVANE_HOME/left.png"
convert "$SHOT" -crop 960x600+960+0 +repage "$QUORVANE_HOME/right.png"
[ "$(convert "$QUORVANE_HOME/left.png" -format '%k' info:)" = 1 ] || fail "the left half is not one picture"
[ "$(convert "$QUORVANE_HOME/right.png" -format '%k' info:)" = 1 ] || fail "the right half is not one picture"
first=$(halves)

# The right monitor goes, then comes back.
xrandr --delmonitor R >/dev/null
wait_for 20 'test "$(show_windows)" = "1920x600+0+0" || test "$(show_windows)" = "960x600+0+0"' ||
  fail "the window of a monitor that went is still there: $(show_windows)"
running $show || fail "the show ended when a monitor went"
xrandr --setmonitor R 960/254x600/159+960+0 none >/dev/null
wait_for 20 'test "$(show_windows)" = "960x600+0+0 960x600+960+0"' ||
  fail "a monitor that came got no window: $(show_windows)"
right_shows_picture() { local left right; read -r left right <<<"$(halves)"; is_picture "$right"; }
wait_for 20 'right_shows_picture' || fail "the monitor that came shows no picture: $(halves)"

xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show"
test -z "$(show_windows)" || fail "show windows left: $(show_windows)"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "saver on two monitors: ok (halves $first)"
