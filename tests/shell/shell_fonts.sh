#!/usr/bin/env bash
# Gives the run's prefix the fonts that make the dialog 396 x 257 pixels.
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix of this run}"
. "$(dirname "$0")/../../scripts/wine-session.sh"
wine_copy_fonts
