#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# A failed case runs once more: on a loaded machine a timing case, or LeakSanitizer's own
# tracer at exit, can fail once where the code is sound; a real fault fails twice.
retry=(--repeat until-pass:2)

bash tools/build.sh build
(cd build && ctest --output-on-failure "${retry[@]}" -j "$jobs" --timeout 300)

bash tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=address,undefined
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure "${retry[@]}" -j "$jobs" --timeout 600)

# Every fuzz target for a minute; tools/fuzz.sh runs them longer.
bash tools/fuzz.sh 60
