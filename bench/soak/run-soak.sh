#!/usr/bin/env bash
# The soak benchmark: the real show over 1,000 pictures of mixed sizes (up to
# 6000x4000, made by bench_soak_pictures) at the shortest interval the
# manager offers (5 seconds), full screen at 1920x1080 under Xvfb, sampled
# every 10 seconds: resident memory, open file descriptors and threads. It
# prints the samples as it goes, then the figures of the curve.
#   bench/soak/run-soak.sh BUILD_BIN_DIR [MINUTES=30] [PICTURE_FOLDER]
# (QV_SOAK_PICTURES=N makes a shorter list for a quick look.)
# The pictures are kept in PICTURE_FOLDER (default build/soak-pictures next
# to the binaries) so a second run starts at once.
set -euo pipefail
bin=$(realpath "$1")
minutes=${2:-30}
pictures=${3:-$bin/../soak-pictures}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
QT_QPA_PLATFORM=offscreen "$bin/bench_soak_pictures" "$pictures" "${QV_SOAK_PICTURES:-1000}"

export QUORVANE_HOME LOGNAME=quorvane-soak QV_AUDIO_SINK=null
QUORVANE_HOME=$(mktemp -d)
# The menu entries and icons the installer writes go to a throw-away desktop too.
desktop=$(mktemp -d)
export XDG_DATA_HOME="$desktop/data" XDG_CONFIG_HOME="$desktop/config"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$QUORVANE_HOME" "$desktop"' EXIT
"$bin/quorvane-install" --programs "$bin" --assets "$source_dir/assets" >/dev/null
db="$QUORVANE_HOME/Program Files/Quorvane/qvsaver.mdb"
{
  echo "begin;"
  echo "insert into listas (NomLista, Usuario, actual, intervalo, despliegue, despliegue_aleatorio, Efectos, Efecto_Random)
        values ('soak', '$LOGNAME', -1, '5', 2, 0, '$(printf '1%.0s' $(seq 128))', 1);"
  for p in "$(realpath "$pictures")"/soak*; do
    echo "insert into paths (ID, Keyname, FullPath, filename) values ((select max(ID) from listas), 'FILE', '$p', '$(basename "$p")');"
  done
  echo "commit;"
} | sqlite3 "$db"

"$QUORVANE_HOME/Windows/System/quorvane.scr" /s & show=$!
samples=()
echo "# seconds rss_kb fds threads"
for ((t = 0; t <= minutes * 60; t += 10)); do
  kill -0 "$show" 2>/dev/null || { echo "the show ended by itself after $t s" >&2; exit 1; }
  rss=$(awk '/^VmRSS:/{print $2}' "/proc/$show/status")
  threads=$(awk '/^Threads:/{print $2}' "/proc/$show/status")
  fds=$(ls "/proc/$show/fd" | wc -l)
  peak=$(awk '/^VmHWM:/{print $2}' "/proc/$show/status")
  echo "$t $rss $fds $threads"
  samples+=("$t $rss $fds $threads $peak")
  sleep 10
done
kill "$show"

printf '%s\n' "${samples[@]}" | awk '
  $1 >= 60 && !base { base = $2 }
  $1 >= 60 { if (!lo || $2 < lo) lo = $2; if ($2 > hi) hi = $2
             if (!fmin || $3 < fmin) fmin = $3; if ($3 > fmax) fmax = $3
             if (!tmin || $4 < tmin) tmin = $4; if ($4 > tmax) tmax = $4 }
  { last = $2; peak = $5 }
  END {
    printf "rss_after_first_minute_mb=%.1f\n", base / 1024
    printf "rss_min_mb=%.1f rss_max_mb=%.1f (after the first minute)\n", lo / 1024, hi / 1024
    printf "rss_last_mb=%.1f\n", last / 1024
    printf "largest_distance_from_first_minute_mb=%.1f\n", ((hi - base > base - lo) ? hi - base : base - lo) / 1024
    printf "peak_rss_mb=%.1f\n", peak / 1024
    printf "fds=%d..%d threads=%d..%d (after the first minute)\n", fmin, fmax, tmin, tmax
  }'
