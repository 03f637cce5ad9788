#!/bin/sh
# Copies Debian's fonts-wine files into the run's prefix: without them every
# face is DejaVu Sans and the dialog comes out 462 pixels wide, not 396.
: "${WINEPREFIX:?WINEPREFIX must name the run's Wine prefix}"
fonts="$WINEPREFIX/drive_c/windows/Fonts"
[ -d /usr/share/wine/fonts ] || { echo "fonts-wine is not installed" >&2; exit 1; }
mkdir -p "$fonts"
cp -u /usr/share/wine/fonts/* "$fonts/"
