# The date a photo was taken, on the show: with the theme's dates on, a
# centred photo whose EXIF says 2019:07:14 shows a text in its own lower
# right corner (not the screen's), a photo without EXIF shows none, and the
# text differs between the English and the Spanish interface.
source "$(dirname "$0")/lib.sh"
install_programs
convert -size 400x300 xc:steelblue "$QUORVANE_HOME/a.png"
convert -size 400x300 xc:darkolivegreen "$QUORVANE_HOME/b.png"
"$BIN/qv-test-exif-photo" "$QUORVANE_HOME/a.png" "$QUORVANE_HOME/taken.jpg" "2019:07:14 18:02:11"
"$BIN/qv-test-exif-photo" "$QUORVANE_HOME/b.png" "$QUORVANE_HOME/plain.jpg"
add_theme 3 1 "$NO_EFFECTS" "$QUORVANE_HOME/taken.jpg" "$QUORVANE_HOME/plain.jpg"
sqlite3 "$INSTALL/qvsaver.mdb" "update listas set Mostrar_Fecha = -1 where NomLista = 'e2e';"

# On the 800x600 screen the photos lie at 200,150 - 600,450.
PICTURE_CORNER=200x60+400+390
SCREEN_CORNER=190x140+610+460
# How many colours a region of the last screenshot holds.
colours() { convert "$SHOT" -crop "$1" +repage -format %k info:; }
# Which photo the last screenshot shows, by the colour at its middle.
photo_shown() {
  convert "$SHOT" -format "%[fx:int(255*p{300,200}.r+.5)] %[fx:int(255*p{300,200}.g+.5)] %[fx:int(255*p{300,200}.b+.5)]" info: |
    awk 'function near(r, g, b) { return ($1-r)^2 + ($2-g)^2 + ($3-b)^2 < 900 }
         near(70, 130, 180) { print "taken"; next }
         near(85, 107, 47) { print "plain"; next }
         { print "other" }'
}

# show_in <language>: the show in that interface language until both photos
# were seen; the corner of the dated photo is kept as corner-<language>.png.
show_in() {
  sed -i "s/^default=.*/default=$1/" "$INSTALL/languages.ini"
  "$SAVER" /s & show=$!
  wait_for 20 'test "$(screen_save_active)" = 1' || fail "the show did not start"
  local taken="" plain=""
  for _ in $(seq 100); do
    import -window root "$SHOT"
    case $(photo_shown) in
      taken)
        [ "$(colours "$PICTURE_CORNER")" -gt 1 ] || fail "$1: no date in the dated photo's corner"
        [ "$(colours "$SCREEN_CORNER")" = 1 ] || fail "$1: something drawn in the screen's corner"
        convert "$SHOT" -crop "$PICTURE_CORNER" +repage "$QUORVANE_HOME/corner-$1.png"
        taken=1 ;;
      plain)
        [ "$(colours "$PICTURE_CORNER")" = 1 ] || fail "$1: a text on the photo without EXIF"
        plain=1 ;;
    esac
    [ -n "$taken" ] && [ -n "$plain" ] && break
    sleep 0.2
  done
  [ -n "$taken" ] && [ -n "$plain" ] || fail "$1: the photos were not both seen"
  xdotool key Escape
  wait_for 20 'ended $show' || fail "$1: a key did not end the show"
}

show_in English
show_in Spanish
differing=$(compare -metric AE "$QUORVANE_HOME/corner-English.png" "$QUORVANE_HOME/corner-Spanish.png" null: 2>&1 || true)
[ "${differing%% *}" != 0 ] || fail "the date reads the same in English and in Spanish"
echo "photo date: ok ($differing pixels differ between English and Spanish)"
