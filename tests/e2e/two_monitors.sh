#!/usr/bin/env bash
# Runs an end-to-end script on an X server whose one screen shows two
# monitors side by side, as a desk with two displays does: Xorg's dummy
# driver with a 1920x600 screen, split by RandR into "L" (960x600 at 0,0)
# and "R" (960x600 at 960,0). Xvfb ignores RandR monitors, so this needs
# Xorg, which here runs as root; the server's files stay in a temporary
# folder. Usage: two_monitors.sh <script> <bin folder>
set -euo pipefail
script=$1; shift
dir=$(mktemp -d)
xorg=
cleanup() {
  if [ -n "$xorg" ]; then kill "$xorg" 2>/dev/null || true; wait "$xorg" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir "$dir/conf.d"
cat > "$dir/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1920x600" 96.00 1920 1984 2176 2432 600 603 613 658 -hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1920x600"
    Virtual 1920 600
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
CONF
# The server picks a free display number and writes it to fd 3 when ready.
Xorg -displayfd 3 -config "$dir/xorg.conf" -configdir "$dir/conf.d" -logfile "$dir/Xorg.log" \
  -nolisten tcp -noreset 3>"$dir/display" >"$dir/Xorg.out" 2>&1 &
xorg=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; kill -0 "$xorg" 2>/dev/null || break; sleep 0.1; done
if ! [ -s "$dir/display" ]; then
  echo "Xorg with the dummy driver did not start:" >&2
  tail -20 "$dir/Xorg.log" "$dir/Xorg.out" >&2 || true
  exit 1
fi
export DISPLAY=":$(head -1 "$dir/display")"
xrandr --setmonitor L 960/254x600/159+0+0 DUMMY0 >/dev/null
xrandr --setmonitor R 960/254x600/159+960+0 none >/dev/null
bash "$script" "$@"
