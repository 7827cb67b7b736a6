# quorvane-idle in a GNOME Wayland session (headless mutter with Xwayland),
# idle time from mutter's idle monitor, a 3-second timeout:
# - the show through Xwayland starts 3 s after the last key (measured from
#   that key to the show's window mapped, printed) and shows the theme;
# - the show as a native Wayland client ends on a key through the compositor;
# - nobody else serves org.freedesktop.ScreenSaver here, so the starter does:
#   a program's Inhibit keeps the show off for three timeouts, another
#   program cannot release its cookie, its own UnInhibit lets the show start,
#   and so does its leaving the bus with an inhibition held;
# - GNOME's session manager (a stand-in: gnome-session does not run here)
#   saying a program inhibits idle keeps the show off likewise;
# - with GNOME's idle-delay (a throw-away gsettings keyfile) of 60 s and
#   a timeout of 120 s, the starter says once that the desktop blanks first.
# QV_SHOTS_DIR, when set, receives the screenshot of the show.
source "$(dirname "$0")/wayland_session.sh"
start_mutter_session
install_programs
set_idle_timeout 3
solid_pictures red lime blue
add_theme 2 0 "$NO_EFFECTS" "${pictures[@]}"
LOG="$QUORVANE_HOME/idle.log"
SHOW_TITLE="Quorvane Screen Saver 2.0"
start_idle() {
  "$INSTALL/quorvane-idle" > "$LOG" 2>&1 & idle=$!
  wait_for 20 'grep -q "idle time from mutter" "$LOG"' || fail "not mutter's idle time: $(cat "$LOG")"
}
stop_idle() {
  kill -TERM "$idle"
  wait_for 10 "ended $idle" || fail "quorvane-idle did not end on SIGTERM"
}
# The show the starter started runs (a child of it that has not ended).
show_runs() { ps --ppid "$idle" -o stat= | grep -qv '^Z'; }
# A native show's window cannot be seen from here, so the key is pressed
# again each second until the show, once it has the keyboard, ends.
key_ends_show() {
  for _ in $(seq 15); do
    wl_key space
    wait_for 1 '! show_runs' && return 0
  done
  fail "a key through mutter did not end the show $*"
}
source "$(dirname "$0")/wayland_idle_lib.sh"

# Through Xwayland, where the window can be found and taken.
export QT_QPA_PLATFORM=xcb
start_idle
measure_idle_to_show "$SHOW_TITLE"
wait_for 20 'wl_screenshot "$SHOT" "$(window_named "$SHOW_TITLE")" && center_is red "$SHOT"' ||
  fail "the show does not show the theme's picture"
keep_shot "$SHOT" mutter
# mutter does not give the show's X window the keyboard focus, so a key
# through the compositor goes elsewhere; Xwayland's own input ends it here.
xdotool key space
wait_for 20 '! show_runs' || fail "a key did not end the show through Xwayland"
stop_idle

# A native Wayland client: the compositor's key reaches it.
export QT_QPA_PLATFORM=wayland
start_idle
wait_for 20 'show_runs' || fail "no show after the idle period: $(cat "$LOG")"
key_ends_show

test "$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
         -m org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.ScreenSaver)" = "(uint32 $idle,)" ||
  fail "the starter does not serve org.freedesktop.ScreenSaver where nobody else does"
coproc PLAYER { exec "$BIN/qv-test-inhibit-screensaver"; }
player_pid=$PLAYER_PID
ask_player() { echo "$1" >&"${PLAYER[1]}"; read -r -t 10 answer <&"${PLAYER[0]}"; }
ask_player inhibit
cookie=${answer#cookie }
test "$answer" = "cookie $cookie" || fail "Inhibit answered: $answer"
# Three timeouts with the user idle, and nothing starts.
for _ in $(seq 90); do show_runs && fail "a show started while a program inhibited it"; sleep 0.1; done
grep -q "a program inhibits the screen saver: qv-test (a video plays)" "$LOG" || fail "no word of the inhibitor: $(cat "$LOG")"
other=$(echo "uninhibit $cookie" | "$BIN/qv-test-inhibit-screensaver")
test "$other" = refused || fail "another program released the inhibition: $other"
sleep 1
show_runs && fail "a show started after another program's UnInhibit"
ask_player "uninhibit $cookie"
test "$answer" = released || fail "UnInhibit answered: $answer"
wait_for 5 'show_runs' || fail "no show once the inhibition was released: $(cat "$LOG")"
key_ends_show "after the inhibition"

ask_player inhibit
test "$answer" = "cookie ${answer#cookie }" || fail "the second Inhibit answered: $answer"
sleep 4
show_runs && fail "a show started while a program inhibited it again"
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
wait_for 5 'show_runs' || fail "no show once the inhibiting program left the bus"
key_ends_show "after the inhibitor left"

coproc GNOME_SESSION { exec "$BIN/qv-test-session-screensaver" gnome; }
gnome_pid=$GNOME_SESSION_PID
tell_session() { echo "$1" >&"${GNOME_SESSION[1]}"; read -r -t 10 answer <&"${GNOME_SESSION[0]}"; }
read -r -t 10 answer <&"${GNOME_SESSION[0]}" || true
test "$answer" = serving || fail "the stand-in does not serve org.gnome.SessionManager"
tell_session inhibit
for _ in $(seq 90); do show_runs && fail "a show started while GNOME's session manager was inhibited"; sleep 0.1; done
grep -q "a program inhibits the screen saver: a program, through GNOME's session manager" "$LOG" ||
  fail "no word of GNOME's inhibitor: $(cat "$LOG")"
tell_session release
wait_for 5 'show_runs' || fail "no show once GNOME's session manager was no longer inhibited"
key_ends_show "after GNOME's inhibitor"
kill "$gnome_pid"
wait "$gnome_pid" 2>/dev/null || true
stop_idle

export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile
gsettings set org.gnome.desktop.session idle-delay 60
sed -i '/^"ScreenSaveTimeOut"=/d' "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg"
set_idle_timeout 120
start_idle
wait_for 5 'grep -q "the desktop blanks the screen after 60 s idle, before the screen saver.s timeout of 120 s" "$LOG"' ||
  fail "no word of GNOME blanking first: $(cat "$LOG")"
stop_idle
echo "idle under mutter: ok"
