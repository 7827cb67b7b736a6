# /c starts the manager from the install folder with /d and ends.
source "$(dirname "$0")/lib.sh"
install_programs
record="$QUORVANE_HOME/manager-args"
manager="$INSTALL/Quorvane Screen Saver.exe"
printf '#!/bin/sh\nprintf "%%s|" "$@" > "%s"\n' "$record" > "$manager"
chmod +x "$manager"
for line in "/c" "/C:1234"; do
  rm -f "$record"
  timeout 10 "$SAVER" $line || fail "$line did not end"
  wait_for 10 'test -s "$record"' || fail "$line did not start the manager"
  test "$(cat "$record")" = "/d|" || fail "the manager got $(cat "$record")"
done
echo "saver configure: ok"
