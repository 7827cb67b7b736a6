# quorvane-idle in a Plasma-like Wayland session: kwin_wayland does not run
# headless here, so sway gives the display and a stand-in for Plasma's
# session screen saver (qv-test-session-screensaver) speaks its
# org.freedesktop.ScreenSaver idle time and HasInhibit; XDG_CURRENT_DESKTOP
# is KDE and kscreenlockerrc locks after 1 minute.
# - under its own name the stand-in is a rival daemon: the starter steps back;
# - run as ksmserver it is Plasma's own locker: the starter takes its idle
#   time (before the compositor's protocol), starts the show after a
#   3-second timeout, waits while it says a program inhibits;
# - with no timeout set, the show comes at the locker's delay less 30 s;
# - with a timeout longer than the locker's delay, the starter says once
#   that the desktop blanks first.
source "$(dirname "$0")/wayland_session.sh"
start_sway_session
install_programs
solid_pictures red lime blue
add_theme 2 0 "$NO_EFFECTS" "${pictures[@]}"
export XDG_CURRENT_DESKTOP=KDE
mkdir -p "$XDG_CONFIG_HOME"
printf '[Daemon]\nAutolock=true\nTimeout=1\n' > "$XDG_CONFIG_HOME/kscreenlockerrc"
LOG="$QUORVANE_HOME/idle.log"
show_on() { wl_window_shown "Quorvane Screen Saver 2.0"; }
start_plasma() {
  cp "$BIN/qv-test-session-screensaver" "$QUORVANE_HOME/$1"
  coproc PLASMA { exec "$QUORVANE_HOME/$1"; }
  plasma_pid=$PLASMA_PID
  read -r -t 10 line <&"${PLASMA[0]}" || true
  test "$line" = serving || fail "the stand-in does not serve org.freedesktop.ScreenSaver"
}
tell_plasma() { echo "$1" >&"${PLASMA[1]}"; read -r -t 10 line <&"${PLASMA[0]}"; test "$line" = done; }
stop_plasma() { kill "$plasma_pid"; wait "$plasma_pid" 2>/dev/null || true; }
start_idle() {
  "$INSTALL/quorvane-idle" > "$LOG" 2>&1 & idle=$!
  wait_for 20 'grep -q "idle time from" "$LOG"' || fail "quorvane-idle did not start: $(cat "$LOG")"
}
stop_idle() { kill -TERM "$idle"; wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"; }
no_show_for() { for _ in $(seq $(( $1 * 10 ))); do show_on && return 1; sleep 0.1; done; }

set_idle_timeout 3
start_plasma qv-test-session-screensaver
start_idle
wait_for 10 'grep -q "org.freedesktop.ScreenSaver serves display" "$LOG"' || fail "no word of the rival daemon: $(cat "$LOG")"
no_show_for 5 || fail "a show started beside a rival daemon"
stop_idle
stop_plasma

start_plasma ksmserver
start_idle
grep -q "idle time from the session's screen saver" "$LOG" || fail "not Plasma's idle time: $(cat "$LOG")"
wait_for 10 'show_on' || fail "no show after the idle period: $(cat "$LOG")"
grep -q "serves display" "$LOG" && fail "Plasma's own locker was taken for a rival daemon"
tell_plasma input
wl_key space
wait_for 20 '! show_on' || fail "a key did not end the show"
tell_plasma inhibit
no_show_for 9 || fail "a show started while Plasma said a program inhibits"
grep -q "a program inhibits the screen saver: a program, through the session's org.freedesktop.ScreenSaver" "$LOG" ||
  fail "no word of the inhibitor: $(cat "$LOG")"
tell_plasma release
wait_for 5 'show_on' || fail "no show once the inhibition ended"
tell_plasma input
wl_key space
wait_for 20 '! show_on' || fail "a key did not end the show after the inhibition"
stop_idle

# No timeout of our own: the locker's minute less 30 s.
sed -i '/^"ScreenSaveTimeOut"=/d' "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg"
tell_plasma "idle 40000"
start_idle
wait_for 10 'grep -q "starting the show after 30 s idle" "$LOG"' || fail "not the locker's delay less 30 s: $(cat "$LOG")"
tell_plasma input
wl_key space
wait_for 20 '! show_on' || fail "a key did not end the show at the locker's delay"
stop_idle

set_idle_timeout 120
start_idle
wait_for 5 'grep -q "the desktop blanks the screen after 60 s idle, before the screen saver.s timeout of 120 s" "$LOG"' ||
  fail "no word of the desktop blanking first: $(cat "$LOG")"
sleep 2
test "$(grep -c "the desktop blanks" "$LOG")" = 1 || fail "not said once: $(cat "$LOG")"
stop_idle
stop_plasma
echo "idle with Plasma's session screen saver: ok"
