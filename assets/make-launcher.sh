#!/usr/bin/env bash
# Draws the launcher window's pictures with ImageMagick (run by hand; the
# results are committed): launcher_fondo.png, the window's background whose
# black outside is cut away from the window's outline, and launcher_emblem.png,
# the product's emblem on its left.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 512x259 xc:black \
  \( -size 492x214 gradient:'#dfe8f2'-'#9fb3cc' \) -geometry +0+0 -composite \
  \( -size 512x259 xc:black -fill white -draw "roundrectangle 0,0 491,213 22,22" \) \
  -compose multiply -composite -depth 8 launcher_fondo.png
convert -size 180x159 xc:none \
  -fill none -stroke '#f3c25a' -strokewidth 9 -draw "circle 90,80 90,18" \
  -stroke '#3d7cc9' -strokewidth 6 -draw "circle 112,80 112,36" \
  -stroke none -fill '#f3c25a' -draw "circle 90,80 90,62" \
  -depth 8 launcher_emblem.png
