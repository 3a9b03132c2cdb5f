#!/bin/sh
# Builds the screenshot tool and takes the help book's pictures again (resources/help/images),
# under a virtual X server: run it after a window with a help page changes, and commit the PNGs.
#   tools/make_help_screenshots.sh [build folder]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j3 --target orvanta_help_screenshots
xvfb-run -a -s "-screen 0 1600x1200x24" \
  "$build/bin/orvanta_help_screenshots" "$here/resources/help" "$here/tests/data"
du -ch "$here"/resources/help/images/*.png | tail -n 1
