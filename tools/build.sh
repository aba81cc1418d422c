#!/usr/bin/env bash
# Configures and builds one tree: tools/build.sh DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
launcher=()
if command -v ccache >/dev/null; then
  # Worktrees of one repository share their compilations.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DQZ_WERROR=ON "${launcher[@]}" "$@" >/dev/null
# The load limit keeps builds that share the machine from crowding it out.
cmake --build "$dir" -j "$(nproc)" -- -l "$(nproc)"
