#!/usr/bin/env bash
# The 30-slide show (1920 × 1080 JPEG pictures, 3 s each, a 90-second tone) exported by the
# slide show writer to AVI with Microsoft Video 1 and with Motion JPEG and to Windows Media,
# and the same videos made by the ffmpeg command line (same codec, 640 × 480 at 29.97 frames
# a second, letterboxed, same sound), in one run: wall time, ratio and peak memory of each.
# graph/bench/bench-export.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
bash "$root/tools/build.sh" "$build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen QZ_REGISTRY_DIR="$work/registry"
mkdir -p "$QZ_REGISTRY_DIR"
"$build/bin/regsvr32" /s "$build/bin/qzfilters.ax"

# Pictures of different aspect ratios among the 1920 × 1080 ones, so the letterbox works.
pictures=()
for i in $(seq -w 1 30); do
  size=1920x1080
  [ $((10#$i % 3)) -eq 0 ] && size=1080x1440
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=$size:rate=1" -frames:v 1 -q:v 3 "$work/slide$i.jpg"
  pictures+=("$work/slide$i.jpg")
done
ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=90" -ac 2 "$work/tone.wav"
list="$work/slides.txt"
: > "$list"
for picture in "${pictures[@]}"; do printf "file '%s'\nduration 3\n" "$picture" >> "$list"; done
printf "file '%s'\n" "${pictures[-1]}" >> "$list"
fit="scale=640:480:force_original_aspect_ratio=decrease,pad=640:480:(ow-iw)/2:(oh-ih)/2,setsar=1,fps=30000/1001"

# measure NAME COMMAND...: prints seconds and peak kilobytes.
measure() {
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  cat "$work/$name.time"
}
ffmpeg_video=(ffmpeg -v error -y -f concat -safe 0 -i "$list" -i "$work/tone.wav" -map 0:v -map 1:a -vf "$fit" -t 90)

# The length written, so that a fast but short file does not pass for a fast one.
length() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
printf '%-24s %10s %10s %7s %12s %12s %9s %9s\n' "export" "pictavo s" "ffmpeg s" "ratio" "pictavo KiB" \
  "ffmpeg KiB" "length" "length"
row() {
  local name=$1 ours=$2 theirs=$3
  read -r ourTime ourMemory <<< "$ours"
  read -r theirTime theirMemory <<< "$theirs"
  awk -v n="$name" -v a="$ourTime" -v b="$theirTime" -v m="$ourMemory" -v f="$theirMemory" -v x="$(length "$4")" \
    -v y="$(length "$5")" 'BEGIN { printf "%-24s %10.2f %10.2f %7.2f %12d %12d %9.2f %9.2f\n", n, a, b, (b > 0 ? a / b : 0), m, f, x, y }'
}
ours=$(measure video1 "$build/bin/qzgraph_export_bench" "$work/video1.avi" avi 16 90 "$work/tone.wav" "${pictures[@]}")
theirs=$(measure video1-ffmpeg "${ffmpeg_video[@]}" -c:v msvideo1 -pix_fmt rgb555le -c:a pcm_s16le -ar 22050 "$work/video1-ffmpeg.avi")
row "AVI, Microsoft Video 1" "$ours" "$theirs" "$work/video1.avi" "$work/video1-ffmpeg.avi"
ours=$(measure mjpeg "$build/bin/qzgraph_export_bench" "$work/mjpeg.avi" avi 9 90 "$work/tone.wav" "${pictures[@]}")
theirs=$(measure mjpeg-ffmpeg "${ffmpeg_video[@]}" -c:v mjpeg -pix_fmt yuvj422p -c:a pcm_s16le -ar 22050 "$work/mjpeg-ffmpeg.avi")
row "AVI, Motion JPEG" "$ours" "$theirs" "$work/mjpeg.avi" "$work/mjpeg-ffmpeg.avi"
ours=$(measure wmv "$build/bin/qzgraph_export_bench" "$work/show.wmv" wmv 0 90 "$work/tone.wav" "${pictures[@]}")
theirs=$(measure wmv-ffmpeg "${ffmpeg_video[@]}" -c:v wmv2 -b:v 640k -r 30 -c:a wmav2 -b:a 64k -ar 44100 "$work/wmv-ffmpeg.wmv")
row "Windows Media Video 8" "$ours" "$theirs" "$work/show.wmv" "$work/wmv-ffmpeg.wmv"
