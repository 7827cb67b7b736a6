# A gradient theme: both gradient strips are written in the install folder at
# the screen's size, and the gradient shows around a small centred picture.
source "$(dirname "$0")/lib.sh"
install_programs
convert -size 100x60 xc:white "$QUORVANE_HOME/small1.png"
convert -size 100x60 xc:white "$QUORVANE_HOME/small2.png"
add_theme 30 1 "$NO_EFFECTS" "$QUORVANE_HOME/small1.png" "$QUORVANE_HOME/small2.png"
# Red to blue, vertical strips (a horizontal run of colour across the screen).
sqlite3 "$INSTALL/qvsaver.mdb" "update listas set TipoFondo = 1, Deg_Color1 = 255, Deg_Color2 = 16711680,
                                 Deg_direccion = 0, Deg_aleatorio = 0 where NomLista = 'e2e';"
"$SAVER" /s & show=$!
wait_for 30 'test -s "$INSTALL/gradient0.bmp" && test -s "$INSTALL/gradient1.bmp"' || fail "gradient bitmaps not written"
size0=$(identify -format '%wx%h' "$INSTALL/gradient0.bmp")
size1=$(identify -format '%wx%h' "$INSTALL/gradient1.bmp")
test "$size0" = 800x23 || fail "gradient0.bmp is $size0"
test "$size1" = 20x600 || fail "gradient1.bmp is $size1"
# The first picture's transition ends with it in the middle.
wait_for 20 'test "$(pixel 400 300)" = "255,255,255"' || fail "the picture is not in the middle: $(pixel 400 300)"
[ -n "${QV_KEEP_SHOTS:-}" ] && cp "$SHOT" "$QV_KEEP_SHOTS/gradient-theme.png"
left=$(pixel 5 300) right=$(pixel 794 300)
[ "${left%%,*}" -gt 200 ] && [ "${left##*,}" -lt 60 ] || fail "the left edge is not red: $left"
[ "${right%%,*}" -lt 60 ] && [ "${right##*,}" -gt 200 ] || fail "the right edge is not blue: $right"
xdotool key space
wait_for 20 'ended $show' || fail "a key did not end the show"
echo "gradient theme: ok ($left ... $right)"
