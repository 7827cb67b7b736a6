# The show hosted by a screen-saver daemon: inside a window named by
# -window-id or XSCREENSAVER_WINDOW, or on the root window with -root. It
# draws the theme's pictures filling the window and follows its size; a key
# and a burst of mouse movement belong to the host and change nothing;
# SIGTERM ends it within a second, with no process left behind and nothing
# on the error output.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red lime
add_theme 1 0 "$NO_EFFECTS" "${pictures[@]}"
is_picture() { case "$1" in 255,0,0|0,255,0) return 0 ;; esac; return 1; }
ERR="$QUORVANE_HOME/stderr.txt"
# A session has its runtime folder; without one Qt says so on the error output.
export XDG_RUNTIME_DIR="$QUORVANE_HOME/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mark=$(screen_save_active || true)

coproc HOST { exec "$BIN/qv-test-parent-window" 320 240; }
read -r parent <&"${HOST[0]}" || fail "no host window"
# The host sits at 100,100; the middle of it is 260,220.
child_sized() { xwininfo -children -id "$parent" | grep -E "^ +0x[0-9a-f]+ .*$1\+0\+0" >/dev/null; }

# check_show <pid> <x> <y> <what>: the show at pid draws pictures at x,y,
# ignores input there, and ends on SIGTERM, cleanly.
check_show() {
  local pid=$1 x=$2 y=$3 what=$4
  wait_for 20 'is_picture "$(pixel $x $y)"' || fail "$what: no picture drawn: $(pixel $x $y)"
  local moves=() i
  for i in $(seq 120); do moves+=(mousemove $((x - 60 + i)) "$y"); done
  xdotool "${moves[@]}" key space click 1
  sleep 1.5
  running "$pid" || fail "$what: input ended the show"
  is_picture "$(pixel $x $y)" || fail "$what: the pictures stopped: $(pixel $x $y)"
  local children
  children=$(pgrep -P "$pid" | xargs || true)
  kill -TERM "$pid"
  wait_for 1 'ended $pid' || fail "$what: still running a second after SIGTERM"
  local status=0
  wait "$pid" || status=$?
  test "$status" = 0 || fail "$what: exit code $status after SIGTERM"
  for i in $children; do ! kill -0 "$i" 2>/dev/null || fail "$what: child $i left behind"; done
  ! pgrep -f "$INSTALL/Tonecaster" >/dev/null || fail "$what: an end sound was started"
  test ! -s "$ERR" || fail "$what: error output: $(cat "$ERR")"
  test "$(screen_save_active)" = "$mark" || fail "$what: ScreenSaveActive touched: $(screen_save_active)"
}

"$SAVER" -window-id "$parent" 2>"$ERR" & show=$!
wait_for 20 'child_sized 320x240' || { xwininfo -children -id "$parent"; fail "-window-id: no 320x240 child in the host"; }
xdotool windowsize "$parent" 400 300
wait_for 20 'child_sized 400x300' || { xwininfo -children -id "$parent"; fail "-window-id: the show did not follow the host's size"; }
wait_for 20 'is_picture "$(pixel 480 380)"' || fail "-window-id: the grown part shows no picture: $(pixel 480 380)"
check_show $show 260 220 "-window-id"

XSCREENSAVER_WINDOW=$(printf '0x%x' "$parent") "$SAVER" 2>"$ERR" & show=$!
wait_for 20 'child_sized 400x300' || fail "XSCREENSAVER_WINDOW: no child filling the host"
check_show $show 260 220 "XSCREENSAVER_WINDOW"

kill "$HOST_PID"
"$SAVER" -root 2>"$ERR" & show=$!
check_show $show 700 500 "-root"
echo "saver hosted: ok"
