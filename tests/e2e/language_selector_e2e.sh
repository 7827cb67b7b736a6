# The language selector started without arguments changes the installed
# languages.ini: the chosen language becomes its default once confirmed.
source "$(dirname "$0")/lib.sh"
install_programs
languages="$INSTALL/languages.ini"
"$INSTALL/Idiomat.exe" & selector=$!
wait_for 20 'test -n "$(window_named "Language Updater")"' || fail "no language selector"
window=$(window_named "Language Updater")
test "$(window_size "$window")" = 306x266 || fail "the selector is $(window_size "$window")"
click_at "$window" 40 78       # Spanish
click_at "$window" 73 146      # Ok
wait_for 10 'test -n "$(window_named "Quorvane Language selector")"' || fail "no confirmation"
grep -qi '^default=Spanish' "$languages" || fail "languages.ini: $(grep -i '^default=' "$languages")"
keys_to "$(window_named "Quorvane Language selector")" Return
wait_for 10 'ended $selector' || fail "the selector did not end"
echo "language selector: ok"
