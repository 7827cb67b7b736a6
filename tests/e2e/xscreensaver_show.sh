# What the scripts that run Quorvane under the throw-away user's xscreensaver
# share. Sourced after xscreensaver_user.sh.
#   xs_theme <database>            the user's active theme: a red and a lime
#                                  picture in the user's home, a new one each
#                                  second, no effects
#   is_picture <r,g,b>             true for the colour of one of them
#   show_processes                 the user's processes of Quorvane, if any;
#                                  shown_processes, the same as ps shows them
#                                  (the scripts give a show 20 s to end
#                                  after -deactivate: a sanitized build on
#                                  a busy machine ends slowly)
#   settings_save <number> <command>
#                                  ~/.xscreensaver as xscreensaver-settings
#                                  6.06 saves it with program <number> (as
#                                  -select counts) chosen, <command> its
#                                  command
xs_theme() {
  for colour in red lime; do convert -size 160x90 "xc:$colour" "$XS_HOME/$colour.png"; done
  chown "$XS_USER" "$XS_HOME"/*.png
  as_xs_user sqlite3 "$1" "insert into listas (NomLista, Usuario, actual, intervalo, despliegue, despliegue_aleatorio,
    Efectos, Efecto_Random) values ('e2e', '$XS_USER', -1, '1', 0, 0, '$NO_EFFECTS', 0);
    insert into paths (ID, Keyname, FullPath, filename) select max(ID), 'FILE', '$XS_HOME/red.png', 'red.png' from listas;
    insert into paths (ID, Keyname, FullPath, filename) select max(ID), 'FILE', '$XS_HOME/lime.png', 'lime.png' from listas;"
}
is_picture() { case "$1" in 255,0,0|0,255,0) return 0 ;; esac; return 1; }
show_processes() { pgrep -u "$XS_USER" -f "quorvane" | xargs; }
shown_processes() { local p; p=$(show_processes); [ -z "$p" ] || ps -o pid=,stat=,etime=,args= -p "${p// /,}"; }

# The save of xscreensaver-settings 6.06: "Only One Screen Saver" with
# Quorvane chosen (selected counts from 0), its name left out (it matches
# the command's), "--root" for "-root", and its line wrapped, here at every
# blank.
settings_save() {
  awk -v selected="$(($1 - 1))" -v command="$2" '
    /^(mode|selected|fade|unfade|lock):/ { next }
    index($0, command " -root") {
      tail = ""
      if (match($0, /[ \t]*\\n\\?$/)) { tail = substr($0, RSTART); $0 = substr($0, 1, RSTART - 1) }
      sub(/^[ \t]+/, "")
      sub(/^"Quorvane"/, "")
      sub(/ -root$/, " --root")
      gsub(/[ \t]+/, " \\\n\t\t\t\t")
      print $0 tail
      next
    }
    { print }
    END { print "mode:\t\tone\nselected:\t" selected "\nfade:\t\tFalse\nunfade:\t\tFalse\nlock:\t\tFalse" }
  ' "$XS_HOME/.xscreensaver" > "$XS_DIR/saved"
  cat "$XS_DIR/saved" > "$XS_HOME/.xscreensaver"
}
