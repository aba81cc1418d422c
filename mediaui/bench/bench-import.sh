#!/usr/bin/env bash
# A folder of 100 JPEG pictures of 1920 × 1080 imported into the slide list (each picture
# loaded once to test and measure it, a row and a display per slide), against the ffmpeg
# command line decoding the same 100 files once each, in one run: seconds and ratio.
# mediaui/bench/bench-import.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
bash "$root/tools/build.sh" "$build" >/dev/null
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
ffmpeg -v error -y -f lavfi -i "testsrc2=size=1920x1080:rate=25" -frames:v 100 -q:v 3 "$pictures/%03d.jpg"

read -r slides rejected ours < <(QT_QPA_PLATFORM=offscreen "$build/bin/qzmediaui_import_bench" "$pictures")
[ "$slides" -eq 100 ] && [ "$rejected" -eq 0 ] || { echo "imported $slides slides, $rejected rejected"; exit 1; }
# The image demuxer reads every file and the decoder decodes each once; the null muxer
# keeps the frames as they are.
theirs=$(ffmpeg -hide_banner -nostdin -benchmark -i "$pictures/%03d.jpg" -f null - 2>&1 |
  sed -n 's/.*rtime=\([0-9.]*\)s.*/\1/p')
awk -v a="$ours" -v b="$theirs" \
  'BEGIN { printf "import of 100 pictures: %.2f s   ffmpeg decode: %.2f s   ratio: %.2f\n", a, b, (b > 0 ? a / b : 0) }'
