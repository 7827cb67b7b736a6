# quorvane-idle in a sway session (wlroots' headless backend), idle time
# from the compositor's idle protocol (org_kde_kwin_idle on sway 1.7), a
# 3-second timeout:
# - the show starts 3 s after the last key (measured from that key to the
#   show's window in sway's tree, printed), grim sees a theme picture on the
#   output, and a key through the compositor ends it;
# - a client holding an idle inhibitor (idle-inhibit-unstable-v1) on its
#   shown surface keeps the show off for three timeouts: sway sends no idle
#   event meanwhile; once it ends the show starts;
# - an X program under Xwayland that sway makes full screen and focused
#   keeps the show off; once it leaves full screen the show starts.
# QV_SHOTS_DIR, when set, receives the screenshot of the show.
source "$(dirname "$0")/wayland_session.sh"
start_sway_session
install_programs
set_idle_timeout 3
solid_pictures red lime blue
add_theme 2 0 "$NO_EFFECTS" "${pictures[@]}"
LOG="$QUORVANE_HOME/idle.log"
SHOW_TITLE="Quorvane Screen Saver 2.0"
source "$(dirname "$0")/wayland_idle_lib.sh"
show_on() { wl_window_shown "$SHOW_TITLE"; }
key_ends_show() {
  wl_key space
  wait_for 20 '! show_on' || fail "a key through sway did not end the show $*"
}

"$INSTALL/quorvane-idle" > "$LOG" 2>&1 & idle=$!
wait_for 20 'grep -q "idle time from the compositor" "$LOG"' || fail "not the compositor's idle time: $(cat "$LOG")"
measure_idle_to_show "$SHOW_TITLE"
wait_for 20 'wl_screenshot "$SHOT" && center_is red "$SHOT"' || fail "grim sees no theme picture on the output"
keep_shot "$SHOT" sway
key_ends_show

coproc VIDEO { exec "$BIN/qv-test-idle-inhibit"; }
video_pid=$VIDEO_PID
read -r -t 10 line <&"${VIDEO[0]}" || true
test "$line" = inhibiting || fail "the idle-inhibiting client did not start"
for _ in $(seq 90); do show_on && fail "a show started while a client inhibited idle"; sleep 0.1; done
kill "$video_pid"
wait_for 10 'show_on' || fail "no show once the idle inhibitor was gone: $(cat "$LOG")"
key_ends_show "after the idle inhibitor"
coproc GAME { exec "$BIN/qv-test-parent-window" 320 240; }
game_pid=$GAME_PID
read -r -t 10 window <&"${GAME[0]}" || fail "the X program did not start"
wait_for 10 'wl_window_shown qv-parent' || fail "sway shows no window of the X program"
swaymsg -q '[title="^qv-parent$"] focus, fullscreen enable'
for _ in $(seq 70); do show_on && fail "a show started over a focused full-screen X program"; sleep 0.1; done
swaymsg -q '[title="^qv-parent$"] fullscreen disable'
wait_for 10 'show_on' || fail "no show once the X program left full screen: $(cat "$LOG")"
key_ends_show "after the full-screen X program"
kill "$game_pid"
kill -TERM $idle
wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"
echo "idle under sway: ok"
