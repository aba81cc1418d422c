#!/usr/bin/env bash
# Sets up, builds and starts the program; arguments go to the program (a document path).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
bash tools/build.sh build
if [ ! -x build/bin/pictavo ]; then
  echo "The program pictavo is not built yet: only its libraries exist so far."
  exit 0
fi
exec build/bin/pictavo "$@"
