# Steps shared by the scripts that run the programs in a headless Wayland
# session (sourced after wayland_session.sh, once a compositor runs): the
# programs with WAYLAND_DISPLAY and no DISPLAY draw through Qt's Wayland
# platform, or say in one line what they need; with the session's Xwayland
# the show is an X window as on X. Where QV_E2E_SHOTS names a folder, the
# screenshots are kept there.
#   keep_shot <file> <name>        copies a screenshot to $QV_E2E_SHOTS/<name>
#   press <keysym>                 a real key through the compositor
#   refuses_without_x <what it says> <program> [arguments...]
#   lives_without_x <program> [arguments...]
#                                  starts it without X and sees it live (no
#                                  abort, no error code) for 3 s; its pid in $pid
#   pixel_of <png> <x> <y>         one pixel of a screenshot as "red,green,blue"
#   other_programs_without_x       the preview, the sound player, the install step
install_programs
solid_pictures red lime blue
add_theme 3 0 "$NO_EFFECTS" "${pictures[@]}"
is_picture() { case "$1" in 255,0,0|0,255,0|0,0,255) return 0 ;; esac; return 1; }
said="$QUORVANE_HOME/said.txt"

keep_shot() { [ -z "${QV_E2E_SHOTS:-}" ] || cp "$1" "$QV_E2E_SHOTS/$2"; }
# A client that gets the keyboard only with the first key (sway's virtual
# keyboard) would lose a key pressed at once: wtype waits a moment first.
press() {
  case $WL_COMPOSITOR in
    sway) wtype -s 300 -k "$1" ;;
    *) wl_key "$1" ;;
  esac
}
refuses_without_x() {
  local expected=$1; shift
  local status=0
  timeout 60 env -u DISPLAY -u XAUTHORITY "$@" </dev/null >/dev/null 2>"$said" || status=$?
  local what; what="$(basename "$1") without X under $WL_COMPOSITOR"
  test "$status" -ne 0 || fail "$what ended with 0"
  test "$status" -lt 124 || fail "$what ended with $status: $(tail -3 "$said")"
  test "$(wc -l < "$said")" -eq 1 || fail "$what said more than one line: $(cat "$said")"
  grep -qF "$expected" "$said" || fail "$what said: $(cat "$said")"
}
lives_without_x() {
  env -u DISPLAY -u XAUTHORITY "$@" </dev/null >/dev/null 2>"$said" & pid=$!
  sleep 3
  running "$pid" && return
  local status=0
  wait "$pid" || status=$?
  fail "$(basename "$1") without X under $WL_COMPOSITOR ended with $status: $(tail -3 "$said")"
}
pixel_of() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}
# The rest: the preview lives in another program's X window and says so;
# the sound player and the manager's install step need no window.
other_programs_without_x() {
  refuses_without_x "quorvane.scr: needs an X display (DISPLAY is not set)" "$SAVER" /p 1234
  env -u DISPLAY -u XAUTHORITY "$INSTALL/Tonecaster.exe" "$QUORVANE_HOME/Windows/media/start.wav" 2>"$said" ||
    fail "the sound player without X ended with $?: $(cat "$said")"
  env -u DISPLAY -u XAUTHORITY "$MANAGER" /I 2>"$said" || fail "the install step without X ended with $?: $(cat "$said")"
}
