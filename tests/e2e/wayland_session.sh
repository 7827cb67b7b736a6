# Headless Wayland sessions for the end-to-end scripts, from Debian's
# compositors. Source it instead of lib.sh (it sources lib.sh): the script
# first moves onto a session bus of its own (dbus-run-session), which the
# compositor, the programs and the test clients share, and loses DISPLAY,
# since a Wayland session gives its own. Scripts named *_wayland_e2e.sh run
# without Xvfb (tests/e2e/CMakeLists.txt).
#   start_mutter_session   mutter --headless --wayland with one 1920x1080
#                          virtual monitor and Xwayland, as root (mutter runs
#                          as root); exports WAYLAND_DISPLAY, DISPLAY and
#                          XAUTHORITY (Xwayland's)
#   start_sway_session     sway on wlroots' headless backend (one 1920x1080
#                          output, pixman rendering, no input devices) with
#                          Xwayland, as a throw-away user (sway refuses root)
#                          that the script removes; the programs and clients
#                          still run as root, which reaches the user's
#                          sockets; exports WAYLAND_DISPLAY (a path),
#                          DISPLAY and SWAYSOCK
#   WL_COMPOSITOR          mutter or sway, once one runs
#   wl_key <key>           a real key press and release through the
#                          compositor (space, Escape, Return or Shift_L),
#                          counted as the user's activity and sent to the
#                          focused window, Wayland or X client alike: on sway
#                          wtype (the virtual-keyboard protocol), on mutter
#                          its remote-desktop session (qv-test-mutter-input).
#                          sway's seat has a keyboard only while wtype runs,
#                          so wtype waits a moment for the focused client to
#                          bind it before pressing.
#                          xdotool against Xwayland would reach X clients
#                          only and the compositor would not see it.
#   wl_pointer_move        moves the pointer a little, the same way
#   wl_screenshot <file> [<X window>]
#                          the output as a PNG: grim on sway; mutter has no
#                          screen-copy protocol (its screencast needs
#                          PipeWire) and rootless Xwayland no picture of its
#                          root, so there it is what the X window given (the
#                          show under Xwayland) drew
#   wl_window_shown <title>  true while a window of exactly that title is
#                          shown: on sway any client's (sway's tree), on
#                          mutter X clients' only (Xwayland's windows; mutter
#                          alone lists no Wayland client's windows)
#   without_x <command...> runs it with WAYLAND_DISPLAY and no DISPLAY
#   stop_wayland_session   ends the compositor (also done when the script ends)
if [ -z "${QV_WAYLAND_BUS:-}" ]; then
  QV_WAYLAND_BUS=1 exec env -u DISPLAY dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
WL_DIR=$(mktemp -d)
chmod 755 "$WL_DIR"
export XDG_RUNTIME_DIR="$WL_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
WL_COMPOSITOR=
WL_PID=
WL_USER=

# The compositor's children write their environment here: the names of the
# displays are the compositor's to choose.
wl_wait_for_environment() {
  wait_for 30 "test -s '$WL_DIR/environment' || ended $WL_PID" && test -s "$WL_DIR/environment" ||
    fail "$WL_COMPOSITOR did not start: $(tail -20 "$WL_DIR/$WL_COMPOSITOR.log")"
  # shellcheck disable=SC1091
  source "$WL_DIR/environment"
}
wl_environment_line() {
  echo 'printf "export WAYLAND_DISPLAY=%q DISPLAY=%q XAUTHORITY=%q\n" "$WAYLAND_DISPLAY" "$DISPLAY" "${XAUTHORITY:-}"'
}

start_mutter_session() {
  command -v mutter >/dev/null || fail "mutter is not installed (scripts/install-deps installs it)"
  WL_COMPOSITOR=mutter
  mutter --headless --wayland --virtual-monitor 1920x1080 --wayland-display "qv-wayland-$$" -- \
    bash -c "$(wl_environment_line) > '$WL_DIR/environment.part' && mv '$WL_DIR/environment.part' '$WL_DIR/environment' && exec tail --pid=\$PPID -f /dev/null" \
    > "$WL_DIR/mutter.log" 2>&1 &
  WL_PID=$!
  wl_wait_for_environment
  [ -n "${DISPLAY:-}" ] || fail "mutter started no Xwayland"
  wait_for 20 'xdpyinfo >/dev/null 2>&1' || fail "Xwayland of mutter does not answer"
  # Through two pipes rather than a coproc, which the scripts keep for themselves.
  mkfifo "$WL_DIR/input.in" "$WL_DIR/input.out"
  "$BIN/qv-test-mutter-input" < "$WL_DIR/input.in" > "$WL_DIR/input.out" 2>"$WL_DIR/input.log" &
  WL_INPUT_PID=$!
  exec {WL_INPUT_TO}>"$WL_DIR/input.in" {WL_INPUT_FROM}<"$WL_DIR/input.out"
  local line=
  read -r -t 20 line <&"$WL_INPUT_FROM" || true
  test "$line" = ready || fail "no remote-desktop session on mutter: $(cat "$WL_DIR/input.log")"
}

start_sway_session() {
  [ "$(id -u)" = 0 ] || fail "sway runs as a throw-away user, which only root can make"
  command -v sway >/dev/null || fail "sway is not installed (scripts/install-deps installs it)"
  WL_COMPOSITOR=sway
  WL_USER=qv-sway-$$
  useradd --create-home --home-dir "$WL_DIR/home" --shell /bin/sh "$WL_USER" || fail "cannot make the user $WL_USER"
  install -d -m 700 -o "$WL_USER" "$WL_DIR/sway-runtime"
  install -d -m 755 -o "$WL_USER" "$WL_DIR/sway"
  cat > "$WL_DIR/sway/config" <<EOF
output HEADLESS-1 resolution 1920x1080
xwayland enable
exec bash -c 'xhost +si:localuser:root >/dev/null; $(wl_environment_line) > $WL_DIR/sway/environment.part && mv $WL_DIR/sway/environment.part $WL_DIR/sway/environment'
EOF
  ln -s "$WL_DIR/sway/environment" "$WL_DIR/environment"
  runuser -u "$WL_USER" -- env -i HOME="$WL_DIR/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$WL_DIR/sway-runtime" \
    WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WL_DIR/sway/config" > "$WL_DIR/sway.log" 2>&1 &
  WL_PID=$!
  # sway starts Xwayland at its first X client, here xhost, which lets root
  # in: without an authority file Xwayland admits only the user who runs it.
  wl_wait_for_environment
  # A name is looked up in the client's own XDG_RUNTIME_DIR: a path reaches the user's.
  WAYLAND_DISPLAY="$WL_DIR/sway-runtime/$WAYLAND_DISPLAY"
  SWAYSOCK=$(ls "$WL_DIR"/sway-runtime/sway-ipc.*.sock)
  export SWAYSOCK
  [ -n "${DISPLAY:-}" ] || fail "sway started no Xwayland"
  wait_for 20 'xdpyinfo >/dev/null 2>&1' || fail "Xwayland of sway does not answer: $(tail -5 "$WL_DIR/sway.log")"
}

# The evdev code of a key, as mutter's remote desktop takes it.
wl_key_code() {
  case $1 in
    space) echo 57 ;;
    Escape) echo 1 ;;
    Return) echo 28 ;;
    Shift_L) echo 42 ;;
    *) fail "wl_key knows no keysym $1" ;;
  esac
}
wl_mutter_input() {
  local line=
  echo "$*" >&"$WL_INPUT_TO"
  read -r -t 10 line <&"$WL_INPUT_FROM" || true
  test "$line" = done || fail "mutter's remote desktop did not take '$*': $(cat "$WL_DIR/input.log")"
}
wl_key() {
  case $WL_COMPOSITOR in
    sway) wtype -s 300 -k "$1" ;;
    mutter) wl_mutter_input key "$(wl_key_code "$1")" ;;
    *) fail "no Wayland session" ;;
  esac
}
wl_pointer_move() {
  case $WL_COMPOSITOR in
    sway) swaymsg -q seat seat0 cursor move 1 1 ;;
    mutter) wl_mutter_input move 1 1 ;;
    *) fail "no Wayland session" ;;
  esac
}
wl_screenshot() {
  case $WL_COMPOSITOR in
    sway) grim "$1" ;;
    mutter) import -window "${2:?mutter: the X window to take}" "$1" ;;
    *) fail "no Wayland session" ;;
  esac
}
wl_window_shown() {
  case $WL_COMPOSITOR in
    sway) swaymsg -t get_tree | jq -e --arg title "$1" \
            '[.. | objects | select(.name? == $title and .visible? == true)] | length > 0' >/dev/null ;;
    mutter) test -n "$(window_named "$1")" ;;
    *) fail "no Wayland session" ;;
  esac
}
without_x() { env -u DISPLAY -u XAUTHORITY "$@"; }

stop_wayland_session() {
  if [ -n "${WL_INPUT_PID:-}" ]; then
    exec {WL_INPUT_TO}>&- {WL_INPUT_FROM}<&-
    kill "$WL_INPUT_PID" 2>/dev/null || true
    wait "$WL_INPUT_PID" 2>/dev/null || true
    WL_INPUT_PID=
  fi
  if [ -n "$WL_PID" ]; then
    kill "$WL_PID" 2>/dev/null || true
    for _ in $(seq 50); do ended "$WL_PID" && break; sleep 0.1; done
    kill -KILL "$WL_PID" 2>/dev/null || true
    wait "$WL_PID" 2>/dev/null || true
    WL_PID=
  fi
  if [ -n "$WL_USER" ]; then
    local pids
    pids=$(pgrep -u "$WL_USER" 2>/dev/null | xargs || true)
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    for _ in $(seq 50); do pgrep -u "$WL_USER" >/dev/null 2>&1 || break; sleep 0.1; done
    pids=$(pgrep -u "$WL_USER" 2>/dev/null | xargs || true)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    userdel -r "$WL_USER" >/dev/null 2>&1 || userdel "$WL_USER" 2>/dev/null || true
    WL_USER=
  fi
}
# Before lib.sh's cleaning, which stays as it is.
eval "wl_earlier_exit=($(trap -p EXIT))"
WL_EARLIER_EXIT=${wl_earlier_exit[2]:-}
trap 'stop_wayland_session; rm -rf "$WL_DIR"; eval "$WL_EARLIER_EXIT"' EXIT
