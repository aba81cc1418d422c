#!/usr/bin/env bash
# Builds a tree under ThreadSanitizer and runs the tests whose graphs start, stop and restart
# real streaming threads: tools/tsan.sh [DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=${1:-build-tsan}
bash tools/build.sh "$dir" -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=thread
export QT_QPA_PLATFORM=offscreen
(cd "$dir" && TSAN_OPTIONS="halt_on_error=1" ctest --output-on-failure --timeout 600 \
  -R "^(GraphTest|ModuleTest|AllocatorTest|SystemClockTest|StillPicturesGraphTest)\.")
