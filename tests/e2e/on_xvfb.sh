#!/usr/bin/env bash
# Runs an end-to-end script on an Xvfb of its own (one 800x600 screen),
# ended when the script ends. Usage: on_xvfb.sh <script> <bin folder>
set -euo pipefail
script=$1; shift
dir=$(mktemp -d)
source "$(dirname "$0")/x_server.sh"
trap 'stop_x_server; rm -rf "$dir"' EXIT
start_x_server "$dir" Xvfb -screen 0 800x600x24
export DISPLAY=$X_SERVER_DISPLAY
bash "$script" "$@"
