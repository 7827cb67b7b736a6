#!/usr/bin/env bash
# Crafted picture headers for the header reader's fuzzer: the frame and
# signature shapes the reader looks for, written into the corpus folder $1.
set -euo pipefail
corpus=$1

# crafted NAME OFFSET HEX...: a file of OFFSET zero bytes followed by the
# bytes given in hex.
crafted() {
  local name=$1 offset=$2; shift 2
  local hex
  hex=$(printf '%s' "$*" | tr -d ' ')
  { head -c "$offset" /dev/zero; printf "$(printf '%s' "$hex" | sed 's/../\\x&/g')"; } \
    > "$corpus/crafted-$name"
}
# frame_at NAME POSITION: a start of image and one segment reaching up to
# POSITION (at most 65539), where a frame marker follows.
frame_at() {
  crafted "$1" 0 ffd8ffe0 "$(printf '%04x' $(($2 - 4)))"
  truncate -s "$2" "$corpus/crafted-$1"
  crafted frame 0 ffc0 0011 08 0010 0020 03 012200 021101 031101
  cat "$corpus/crafted-frame" >> "$corpus/crafted-$1"
}
crafted png-rgba 0 89504e470d0a1a0a 0000000d49484452 00011170 000001e0 1006 000000
crafted png-badtype 0 89504e470d0a1a0a 0000000d49484452 00000280 000001e0 0805 000000
crafted gif 0 474946383961 4001 c800 f7 0000
crafted bmp-topdown 0 424d 000000000000000000003600000028000000 80020000 20feffff 0100 2000 000000000000
crafted jpeg-junk 300 ffd8ffe0 0010 4a46494600010100000100010000 ffc2 0011 08 01e0 0280 03 012200 021101 031101
crafted jpeg-table-only 0 ffd8 ffc4 0011 08 01e0 0280 03 012200 021101 031101
crafted jpeg-zero-length 0 ffd8 ffe10000 ffe20000 ffc0 000b 08 0010 0020 01 011100
crafted jpeg-32-components 0 ffd8 ffc0 0068 08 0004 0004 20
# Frames at the last place the scan reads, one place past it, and past the
# buffer's end.
frame_at jpeg-frame-last-place 65524
frame_at jpeg-frame-past-last-place 65525
frame_at jpeg-frame-past-buffer 65539
