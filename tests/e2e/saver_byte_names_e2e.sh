# A picture whose name is no UTF-8 (Latin-1 "caf\xe9.png") is shown by /s,
# not dropped as missing, whether the settings database keeps its name as
# the manager lists it (each stray byte as U+F700 plus the byte) or as the
# bytes themselves, as an older installation wrote it in the Windows code
# page.
source "$(dirname "$0")/lib.sh"
install_programs
picture="$QUORVANE_HOME/$(printf 'caf\xe9.png')"
convert -size 160x90 xc:red "png:$picture"
listed="$QUORVANE_HOME/$(printf 'caf\xef\x9f\xa9.png')"  # U+F7E9 in UTF-8
for stored in "$listed" "$picture"; do
  sqlite3 "$INSTALL/qvsaver.mdb" "delete from paths; delete from listas;"
  add_theme 5 1 "$ALL_EFFECTS" "$stored" "$stored"
  "$SAVER" /s & show=$!
  wait_for 30 'test "$(pixel 400 300)" = "255,0,0"' || fail "the picture was not shown: $(pixel 400 300)"
  xdotool key space
  wait_for 20 'ended $show' || fail "a key did not end the show"
  wait_for 10 'test "$(pixel 400 300)" != "255,0,0"' || fail "the show's picture stayed on the screen"
done
echo "byte names: ok"
