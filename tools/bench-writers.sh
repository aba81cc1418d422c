#!/usr/bin/env bash
# The same slide show (three slides of 2, 3 and 1 s at 640 × 480 and 25 frames a second,
# Microsoft Video 1, a 6-second 440 Hz tone as 16-bit stereo PCM at 44100 Hz, into AVI)
# written by the layer's filter chain and by the ffmpeg command line, in one run:
# wall time and output size side by side.  tools/bench-writers.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$build" >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

now() { date +%s%N; }
slide() { echo "color=c=$1:s=320x480:r=25:d=$3[l$4];color=c=$2:s=320x480:r=25:d=$3[r$4];[l$4][r$4]hstack[s$4]"; }

start=$(now)
"$build/bin/pldshow_writer_bench" "$out/layer.avi"
layer=$(( $(now) - start ))

graph="$(slide 0xC82828 0x2828C8 2 0);$(slide 0x28C828 0xC8C828 3 1);$(slide 0x2828C8 0xC828C8 1 2);[s0][s1][s2]concat=n=3:v=1:a=0[v]"
start=$(now)
ffmpeg -v error -y -filter_complex "$graph" -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=6" \
  -map "[v]" -map 0:a -c:v msvideo1 -pix_fmt rgb555le -c:a pcm_s16le -ac 2 "$out/ffmpeg.avi"
command=$(( $(now) - start ))

printf '%-22s %10s %12s\n' "writer" "seconds" "bytes"
row() { awk -v name="$1" -v ns="$2" -v bytes="$3" 'BEGIN { printf "%-22s %10.3f %12d\n", name, ns / 1e9, bytes }'; }
row "layer filter chain" "$layer" "$(stat -c %s "$out/layer.avi")"
row "ffmpeg command line" "$command" "$(stat -c %s "$out/ffmpeg.avi")"
