#!/usr/bin/env bash
# Draws the product logo pictures with ImageMagick (run by hand; the results
# are committed): logo_scr.jpg for the opening of a show and the preview,
# logo_scr_chico.jpg, a small one for the configuration window, and
# LOGO_qv_dark.jpg, a dimmed one the picture preview shows while it is empty.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
light=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
convert -size 960x600 radial-gradient:'#2b3f66'-'#0b0f1a' \
  -fill none -stroke '#f3c25a' -strokewidth 10 -draw "circle 480,230 480,100" \
  -stroke '#6fb6ff' -strokewidth 6 -draw "circle 530,230 530,140" \
  -stroke none -fill '#f3c25a' -draw "circle 480,230 480,195" \
  -font "$font" -pointsize 92 -fill '#f4f1e8' -gravity south -annotate +0+95 'Quorvane' \
  -font "$light" -pointsize 34 -fill '#9fc3ee' -gravity south -annotate +0+50 'Screen Saver' \
  -quality 92 logo_scr.jpg
convert logo_scr.jpg -resize 240x150 -quality 90 logo_scr_chico.jpg
convert logo_scr.jpg -resize 224x140 -modulate 60,80 -quality 90 LOGO_qv_dark.jpg
convert logo_scr.jpg -resize 150x138^ -gravity center -extent 150x138 -quality 90 logo_previewer.jpg
# The menu icon (hicolor theme, 256 and 48 pixels): the emblem of the logo.
mkdir -p icons
convert logo_scr.jpg -crop 320x320+345+70 +repage -resize 256x256 -strip icons/quorvane-256.png
convert icons/quorvane-256.png -resize 48x48 -strip icons/quorvane-48.png
