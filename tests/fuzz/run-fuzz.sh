#!/usr/bin/env bash
# Runs one fuzzer on a temporary copy of its seed folder, so the source tree
# is never written. Beside the seeds, tests/fuzz/craft/NAME.sh (when present)
# adds crafted inputs to the copy and tests/fuzz/dict/NAME.dict (when
# present) is handed to libFuzzer as its dictionary; NAME is the seed
# folder's name.
# Usage: run-fuzz.sh FUZZER SEEDS [libFuzzer options...]
# The options given come after the defaults (-max_total_time=30
# -rss_limit_mb=2048 -max_len=70000) and win over them, e.g.
#   run-fuzz.sh build/tests/fuzz/registry_hive_fuzz tests/fuzz/seeds/registry_hive \
#       -runs=10000000 -max_total_time=3600
# A finding is written to the current folder (crash-*, leak-*, timeout-*)
# and the exit status is libFuzzer's: 0 only when nothing was found.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 FUZZER SEEDS [libFuzzer options...]" >&2; exit 2; }
here=$(dirname "$(realpath "$0")")
fuzzer=$(realpath "$1")
seeds=$(realpath "$2")
shift 2
name=$(basename "$seeds")
corpus=$(mktemp -d "${TMPDIR:-/tmp}/qv-fuzz-$name.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$seeds"/* "$corpus"/
[ -f "$here/craft/$name.sh" ] && bash "$here/craft/$name.sh" "$corpus"
dict=()
[ -f "$here/dict/$name.dict" ] && dict=(-dict="$here/dict/$name.dict")

status=0
"$fuzzer" -max_total_time=30 -rss_limit_mb=2048 -max_len=70000 -print_final_stats=1 \
  "${dict[@]}" "$@" "$corpus" || status=$?
exit "$status"
