# A theme whose only entry is a folder: the show walks it at each start, so
# a subfolder made after one show is shown by the next, without the manager.
# The folder's pictures are centred on a screen of the show's grey, one a
# second without transitions: the middle pixel tells which one shows.
source "$(dirname "$0")/lib.sh"
install_programs
album="$QUORVANE_HOME/album"
mkdir -p "$album/2019" "$album/.thumbnails"
convert -size 160x90 xc:red "$album/2019/a.png"
convert -size 160x90 xc:red "$album/2019/b.png"
convert -size 160x90 xc:lime "$album/.thumbnails/a.png"  # hidden: never shown
add_theme 1 1 "$NO_EFFECTS"
sqlite3 "$INSTALL/qvsaver.mdb" "insert into paths (ID, Keyname, FullPath, filename)
                                select max(ID), 'FOLDER', '$album', 'album' from listas;"
# show <colour>: a show runs until the middle pixel shows that colour, then a
# key ends it; the hidden picture never comes meanwhile.
show() {
  local want=$1
  "$SAVER" /s & local shown=$!
  wait_for 40 'p=$(pixel 400 300); test "$p" = "$want" || { test "$p" = "0,255,0" && fail "a hidden picture was shown"; false; }' ||
    fail "the show did not show $want: $(pixel 400 300)"
  xdotool key space
  wait_for 20 "ended $shown" || fail "a key did not end the show"
}
show "255,0,0"
mkdir "$album/2024"
convert -size 160x90 xc:blue "$album/2024/new.png"
show "0,0,255"
echo "folder show: ok"
