# Where no display can be opened (a terminal, a Wayland session whose
# compositor is gone, a forwarded display that is gone) no program aborts:
# the show, the manager's normal start and the idle starter say in one line
# what they need and end with a non-zero code; the manager's install step works
# offscreen; the language selector works offscreen, prints what the file
# offers and changes nothing; the sound player plays and ends well; a first
# installation asked to let the user choose the language skips the choice.
source "$(dirname "$0")/lib.sh"
install_programs
said="$QUORVANE_HOME/said.txt"
languages="$INSTALL/languages.ini"
cp "$languages" "$QUORVANE_HOME/languages.before"
IDLE="$INSTALL/quorvane-idle"
TONECASTER="$INSTALL/Tonecaster.exe"
IDIOMAT="$INSTALL/Idiomat.exe"

# The runtime folder a login session has.
runtime=$(mktemp -d -p "$QUORVANE_HOME")
chmod 700 "$runtime"

# without <session> <program> [arguments...]: runs the program in that
# session with its standard error in $said; its exit code in $status.
without() {
  local session=$1; shift
  local -a env=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime")
  case $session in
    terminal) ;;
    wayland) env+=(WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland) ;;
    gone) env+=(DISPLAY=:59999) ;;
  esac
  status=0
  timeout 60 "${env[@]}" "$@" </dev/null >/dev/null 2>"$said" || status=$?
}
# refuses <session> <what it says> <program> [arguments...]
refuses() {
  local session=$1 expected=$2; shift 2
  without "$session" "$@"
  local what="$(basename "$1") in the $session session"
  test "$status" -ne 0 || fail "$what ended with 0"
  test "$status" -lt 124 || fail "$what ended with $status: $(tail -3 "$said")"
  test "$(wc -l < "$said")" -eq 1 || fail "$what said more than one line: $(cat "$said")"
  grep -qF "$expected" "$said" || fail "$what said: $(cat "$said")"
}

for session in terminal wayland gone; do
  x="DISPLAY is not set"
  wayland="WAYLAND_DISPLAY is not set"
  [ $session = gone ] && x="cannot open the display :59999"
  [ $session = wayland ] && wayland="cannot connect to $runtime/wayland-0"
  needs="needs a display (X: $x; Wayland: $wayland)"
  refuses $session "quorvane.scr: $needs" "$SAVER" /s
  refuses $session "quorvane.scr: needs an X display ($x)" "$SAVER" /p 1234
  refuses $session "Quorvane Screen Saver.exe: $needs" "$MANAGER"
  refuses $session "Quorvane Screen Saver.exe: $needs" "$MANAGER" /S
  refuses $session "quorvane-idle: " "$IDLE"
  refuses $session "Idiomat.exe: choosing a language needs a display; $languages is left as it is (it offers English, Spanish)" "$IDIOMAT"
  cmp -s "$languages" "$QUORVANE_HOME/languages.before" || fail "the language selector changed languages.ini"

  rm -f "$QUORVANE_HOME/registry/HKEY_CURRENT_USER.reg"
  without $session "$MANAGER" /I
  test "$status" -eq 0 || fail "the install step ended with $status in the $session session: $(cat "$said")"
  test "$(registered_saver)" = "$SAVER" || fail "the install step did not install the saver in the $session session"

  without $session "$TONECASTER" "$QUORVANE_HOME/Windows/media/start.wav"
  test "$status" -eq 0 || fail "the sound player ended with $status in the $session session: $(cat "$said")"

  fresh=$(mktemp -d -p "$QUORVANE_HOME")
  without $session env QUORVANE_HOME="$fresh" "$BIN/quorvane-install" --programs "$BIN" --assets "$SOURCE_DIR/assets" \
    --choose-language
  test "$status" -eq 0 || fail "a first installation ended with $status in the $session session: $(cat "$said")"
  ! grep -q "language selector" "$said" || fail "a first installation in the $session session tried the selector: $(cat "$said")"
done
echo "no display: ok"
