# Steps shared by the scripts that run the programs in a headless Wayland
# session (sourced after wayland_session.sh, once a compositor runs): the
# programs with WAYLAND_DISPLAY and no DISPLAY draw through Qt's Wayland
# platform, or say in one line what they need; with the session's Xwayland
# the show is an X window as on X. Where QV_E2E_SHOTS names a folder, the
# screenshots are kept there.
#   keep_shot <file> <name>        copies a screenshot to $QV_E2E_SHOTS/<name>
#   refuses_without_x <what it says> <program> [arguments...]
#   lives_without_x <program> [arguments...]
#                                  starts it without X and sees it live (no
#                                  abort, no error code) for 3 s; its pid in $pid
#   pixel_of <png> <x> <y>         one pixel of a screenshot as "red,green,blue"
#   other_programs_without_x       the preview, the sound player, the install step
#   key_ends <pid> <what>          presses space each second until that show ends
#                                  (a new window gets the keyboard a moment later)
#   language_selector_without_x    its window shows (window_shown <title>, the
#                                  script's), Escape closes it
install_programs
solid_pictures red lime blue
add_theme 3 0 "$NO_EFFECTS" "${pictures[@]}"
is_picture() { case "$1" in 255,0,0|0,255,0|0,0,255) return 0 ;; esac; return 1; }
said="$QUORVANE_HOME/said.txt"

keep_shot() { [ -z "${QV_E2E_SHOTS:-}" ] || cp "$1" "$QV_E2E_SHOTS/$2"; }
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
key_ends() {
  for _ in $(seq 15); do
    wl_key space
    wait_for 1 "ended $1" && return 0
  done
  fail "a key did not end the show $2 under $WL_COMPOSITOR"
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
# The language selector without X: its window shows, Escape closes it and
# the language file stays as it was.
language_selector_without_x() {
  local languages="$INSTALL/languages.ini"
  cp "$languages" "$QUORVANE_HOME/languages.before"
  lives_without_x "$INSTALL/Idiomat.exe"
  wait_for 20 'window_shown "Language Updater"' || fail "no language selector without X under $WL_COMPOSITOR"
  for _ in $(seq 10); do
    wl_key Escape
    wait_for 1 "ended $pid" && break
  done
  ended "$pid" || fail "Escape did not close the language selector without X under $WL_COMPOSITOR"
  cmp -s "$languages" "$QUORVANE_HOME/languages.before" || fail "closing the selector changed languages.ini"
}
