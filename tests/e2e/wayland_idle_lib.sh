# Steps the idle starter's Wayland scripts share; sourced after
# wayland_session.sh, with start_idle and $idle set by the script.
# measure_idle_to_show <title>: a key through the compositor is the user's
#   last input; the time from it to the show's window shown is printed. It
#   must not be under the timeout (3 s): the idle time would be counted
#   wrong; nor past 5 s: a look would have been missed (a quiet machine
#   takes 3.2 to 3.5 s; the tests run side by side with others, where the
#   show's own start, with the sanitizers, takes longer).
measure_idle_to_show() {
  wl_key Shift_L
  local from to
  from=$(date +%s.%N)
  for _ in $(seq 400); do
    wl_window_shown "$1" && break
    sleep 0.02
  done
  to=$(date +%s.%N)
  wl_window_shown "$1" || fail "no show after the idle period: $(cat "$LOG")"
  local took
  took=$(awk -v from="$from" -v to="$to" 'BEGIN { printf "%.2f", to - from }')
  echo "idle to show under $WL_COMPOSITOR, 3 s timeout: $took s"
  awk -v took="$took" 'BEGIN { exit !(took >= 3 && took <= 5) }' || fail "the show came $took s after the last input"
}
# center_is <colour> <png>: the picture's middle pixel is about that colour.
center_is() {
  local want have
  want=$(convert xc:"$1" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
  have=$(convert "$2" -gravity center -crop 1x1+0+0 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
  test "$have" = "$want"
}
# keep_shot <png> <name>: a copy in QV_SHOTS_DIR, when set, for people to look at.
keep_shot() {
  [ -z "${QV_SHOTS_DIR:-}" ] || cp "$1" "$QV_SHOTS_DIR/show-on-idle-$2.png"
}
