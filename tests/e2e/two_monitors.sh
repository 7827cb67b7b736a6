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
source "$(dirname "$0")/x_server.sh"
trap 'stop_x_server; rm -rf "$dir"' EXIT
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
start_x_server "$dir" Xorg -config "$dir/xorg.conf" -configdir "$dir/conf.d" \
  -logfile "$dir/Xorg.log"
export DISPLAY=$X_SERVER_DISPLAY
xrandr --setmonitor L 960/254x600/159+0+0 DUMMY0 >/dev/null
xrandr --setmonitor R 960/254x600/159+960+0 none >/dev/null
bash "$script" "$@"
