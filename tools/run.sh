#!/usr/bin/env bash
# Sets up, builds and starts the program on the user's display; the argument is the
# document it opens. QZ_BUILD_DIR names another build tree (the default is build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: there is no display to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
build=${QZ_BUILD_DIR:-$root/build}
cd "$root"
if [ ! -f "$build/build.ninja" ]; then
  bash tools/setup.sh
  bash tools/build.sh "$build"
else
  cmake --build "$build" --target pictavo qzfilters regsvr32 >/dev/null
fi
# The export's sources live in the filter module, which an installation registers.
"$build/bin/regsvr32" /s "$build/bin/qzfilters.ax"
exec "$build/bin/pictavo" "$@"
