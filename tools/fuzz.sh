#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in their own build folder and runs each for a time:
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: Document Picture Ini Registry Media Movie. Each starts from its seeds in fuzz/corpus/
# and grows a working corpus in the build folder; a finding is written to its artifacts/
# folder and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(Document Picture Ini Registry Media Movie)
fi
dir=${QZ_FUZZ_BUILD:-$root/build-fuzz}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_FUZZ=ON -DQZ_SANITIZE=address,undefined "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" -- -l "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# The targets write their inputs to files of their own here.
export TMPDIR=$dir/tmp
mkdir -p "$TMPDIR"
export UBSAN_OPTIONS=print_stacktrace=1
failed=0
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  artifacts=$dir/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  log=$dir/fuzz-$target.log
  if "$dir/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    status=passed
  else
    status=FAILED
    failed=1
    tail -n 60 "$log"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $target: $status, $runs executions in ${seconds}s (log $log)"
done
exit $failed
