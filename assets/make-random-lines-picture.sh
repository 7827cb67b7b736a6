#!/usr/bin/env bash
# Draws the picture in the top-left corner of the empty-list animation (an
# empty photo frame and a "+" beside the hint to add pictures) with
# ImageMagick, and writes it as bytes into saver/random_lines_picture.cpp so
# the control carries it inside the program. Run by hand; both results are
# committed.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 207x101 xc:black \
  -fill '#1d2738' -stroke '#c9d3e3' -strokewidth 3 -draw "roundrectangle 14,12 112,88 6,6" \
  -stroke none -fill '#f3c25a' -draw "circle 42,34 42,25" \
  -fill '#3f6e9e' -draw "polygon 17,85 52,46 75,70 88,57 110,85" \
  -fill '#2f9e5a' -stroke '#dff5e6' -strokewidth 2 -draw "circle 150,50 150,22" \
  -stroke none -fill white -draw "rectangle 146,34 154,66" -draw "rectangle 134,46 166,54" \
  -font "$font" -pointsize 13 -fill '#9fc3ee' -annotate +124+95 'Quorvane' \
  -strip -define png:exclude-chunks=date,time PNG24:random_lines_hint.png

out=../saver/random_lines_picture.cpp
{
  echo '// The picture in the top-left corner of the empty-list animation, as PNG bytes.'
  echo '// Written by assets/make-random-lines-picture.sh from assets/random_lines_hint.png.'
  echo '#include "saver/random_lines_picture.h"'
  echo
  echo 'namespace qv::saver {'
  echo
  echo 'namespace {'
  echo 'const unsigned char kPng[] = {'
  xxd -i < random_lines_hint.png
  echo '};'
  echo '}  // namespace'
  echo
  echo 'QByteArray RandomLinesPicturePng() {'
  echo '  return QByteArray::fromRawData(reinterpret_cast<const char*>(kPng), sizeof kPng);'
  echo '}'
  echo
  echo '}  // namespace qv::saver'
} > "$out"
