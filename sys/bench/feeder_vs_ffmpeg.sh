#!/usr/bin/env bash
# Times the feeder's Render of a 4000 x 3000 JPEG into 640 x 480 beside ffmpeg decoding and
# scaling the same file to the same size and a 32-bit format, and prints the ratio.
#   sys/bench/feeder_vs_ffmpeg.sh [build dir, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
picture=${QZ_BENCH_PICTURE:-/tmp/qz-feeder-bench.jpg}
frames=20

ours=$(QZ_BENCH_PICTURE=$picture "$build/bin/qzsys_bench" --benchmark_format=json |
  python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"])')

# The image demuxer reads and decodes the file anew for every looped frame.
rtime=$(ffmpeg -hide_banner -nostdin -benchmark -loop 1 -i "$picture" -frames:v $frames \
  -vf scale=640:480:flags=bilinear,format=bgra -f null - 2>&1 | sed -n 's/.*rtime=\([0-9.]*\)s.*/\1/p')
theirs=$(python3 -c "print($rtime * 1000 / $frames)")

python3 - "$ours" "$theirs" <<'PY'
import sys
ours, theirs = float(sys.argv[1]), float(sys.argv[2])
print(f"feeder Render: {ours:.1f} ms   ffmpeg decode and scale: {theirs:.1f} ms   ratio: {ours / theirs:.2f}")
PY
