# /p <window> puts the preview inside that window, filling it, and ends when
# the window is gone; /P alone ends at once.
source "$(dirname "$0")/lib.sh"
install_programs
timeout 10 "$SAVER" /P || fail "/P without a window did not end"
coproc HOST { exec "$BIN/qv-test-parent-window" 320 240; }
host=$HOST_PID
read -r parent <&"${HOST[0]}" || fail "no parent window"
"$SAVER" /p "$parent" & preview=$!
child_of_parent() { xwininfo -children -id "$parent" | grep -E '^ +0x[0-9a-f]+ .*320x240\+0\+0' >/dev/null; }
wait_for 20 'child_of_parent' || { xwininfo -children -id "$parent"; fail "no 320x240 child inside the parent"; }
# The preview's black shows where the parent's white would be (once the
# child has painted, which may follow its mapping by a moment).
wait_for 10 'test "$(pixel 110 260)" = "0,0,0"' || fail "the preview is not drawn: $(pixel 110 260)"
kill $host
wait_for 20 'ended $preview' || fail "the preview outlived its parent"
echo "saver preview: ok"
