#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in their own build folder and runs each for a time:
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: Document Picture Ini Registry Media Movie Rtf. Each starts from its seeds in fuzz/corpus/
# and grows a working corpus in the build folder; a finding is written to its artifacts/
# folder and fails the run.
# An input that times out is run again on a build of the target without sanitizers (made
# when first needed, in the folder beside it): when it finishes there within a second, only
# the sanitizers' allocator made it slow, so it is kept in sanitizer-slow/ and the target
# fuzzes on for the rest of its time; slow in both builds, it is a hang and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(Document Picture Ini Registry Media Movie Rtf)
fi
dir=${QZ_FUZZ_BUILD:-$root/build-fuzz}
plain=${QZ_FUZZ_PLAIN_BUILD:-$dir-plain}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# build FOLDER SANITIZERS TARGET...
build() {
  local folder=$1 sanitizers=$2
  shift 2
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_FUZZ=ON -DQZ_SANITIZE="$sanitizers" "${launcher[@]}" >/dev/null
  cmake --build "$folder" -j "$(nproc)" --target "${@/#/fuzz_}" -- -l "$(nproc)"
}
build "$dir" address,undefined "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# The targets write their inputs to files of their own here.
export TMPDIR=$dir/tmp
mkdir -p "$TMPDIR"
export UBSAN_OPTIONS=print_stacktrace=1

# sanitizer_only TARGET INPUT LOG: the input finishes within a second without sanitizers.
plain_built=0
sanitizer_only() {
  if [ $plain_built -eq 0 ]; then
    build "$plain" "" "${targets[@]}" >>"$3" 2>&1
    plain_built=1
  fi
  timeout 120 "$plain/bin/fuzz_$1" -timeout=1 "$2" >>"$3" 2>&1
}

failed=0
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  artifacts=$dir/artifacts/$target
  slow=$dir/sanitizer-slow/$target
  mkdir -p "$corpus" "$artifacts"
  log=$dir/fuzz-$target.log
  part=$log.part
  : >"$log"
  status=passed
  runs=0
  deadline=$((SECONDS + seconds))
  seen=" "
  while [ $SECONDS -lt $deadline ]; do
    if "$dir/bin/fuzz_$target" -max_total_time=$((deadline - SECONDS)) -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus/$target" >"$part" 2>&1; then
      cat "$part" >>"$log"
      runs=$((runs + $(grep -o 'stat::number_of_executed_units: [0-9]*' "$part" | grep -o '[0-9]*$' || echo 0)))
      break
    fi
    cat "$part" >>"$log"
    runs=$((runs + $(grep -o 'stat::number_of_executed_units: [0-9]*' "$part" | grep -o '[0-9]*$' || echo 0)))
    input=$(grep -o "Test unit written to .*/timeout-[0-9a-f]*" "$part" | sed 's/^Test unit written to //' || true)
    name=$(basename "${input:-none}")
    # A seed that is slow under the sanitizers would stop every new start at once.
    if [ -z "$input" ] || [[ $seen == *" $name "* ]] || ! sanitizer_only "$target" "$input" "$log"; then
      status=FAILED
      tail -n 60 "$log"
      break
    fi
    seen="$seen$name "
    mkdir -p "$slow"
    mv "$input" "$slow/"
    rm -f "$corpus/${name#timeout-}"
    echo "fuzz $target: $name is slow only under the sanitizers (it finishes within a second without them, kept in $slow); fuzzing on"
  done
  rm -f "$part"
  [ $status = passed ] || failed=1
  echo "fuzz $target: $status, $runs executions in ${seconds}s (log $log)"
done
exit $failed
