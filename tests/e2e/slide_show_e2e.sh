# A theme of solid-colour pictures with effect 0 only: the logo, then the
# pictures in their order, again from the first after the last; a key ends
# the show and clears the mark.
source "$(dirname "$0")/lib.sh"
install_programs
solid_pictures red lime blue
add_theme 2 0 "$NO_EFFECTS" "${pictures[@]}"

"$SAVER" /s & show=$!
wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
seen=()
last=""
# Record each new colour in the middle of the screen for 12 seconds.
for _ in $(seq 60); do
  now=$(pixel 400 300)
  if [ "$now" != "$last" ]; then seen+=("$now"); last=$now; fi
  sleep 0.2
done
order=$(printf '%s ' "${seen[@]}" | grep -o '255,0,0 0,255,0 0,0,255 255,0,0' || true)
[ -n "$order" ] || fail "pictures not shown in order: ${seen[*]}"
running $show || fail "the show ended by itself"
xdotool key Escape
wait_for 20 'ended $show' || fail "a key did not end the show"
test "$(screen_save_active)" = 0 || fail "ScreenSaveActive is $(screen_save_active) after the show"
echo "slide show: ok (${seen[*]})"
