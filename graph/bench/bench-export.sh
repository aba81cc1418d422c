#!/usr/bin/env bash
# The 30-slide show (1920 × 1080 JPEG pictures, 3 s each, a 90-second tone) exported by the
# slide show writer to AVI with Microsoft Video 1 and with Motion JPEG and to Windows Media,
# and the same videos made by the ffmpeg command line (same codec, 640 × 480 at 29.97 frames
# a second, letterboxed, same sound), in one run: wall time, peak memory and length of each.
# ffmpeg runs twice: its plain command, which encodes every frame, and its best one, which
# encodes each slide once and writes the repeats as null frames, as the writer does.
# Target: at most half the best command's time and no more than its peak memory. The script
# reports whether each export meets it and fails only when a command fails.
# graph/bench/bench-export.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-1}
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
fit="scale=640:480:force_original_aspect_ratio=decrease,pad=640:480:(ow-iw)/2:(oh-ih)/2,setsar=1"

# measure NAME COMMAND...: prints seconds and peak kilobytes.
measure() {
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  cat "$work/$name.time"
}
ffmpeg_input=(ffmpeg -v error -y -f concat -safe 0 -i "$list" -i "$work/tone.wav" -map 0:v -map 1:a -t 90)

# The length written, so that a fast but short file does not pass for a fast one.
length() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }

# export NAME FORMAT VIDEO_TYPE RATE EXTENSION FFMPEG_CODEC_OPTIONS...: one row.
export_row() {
  local name=$1 format=$2 type=$3 rate=$4 extension=$5; shift 5
  local ours plain best
  ours=$(measure ours "$build/bin/qzgraph_export_bench" "$work/ours.$extension" "$format" "$type" 90 "$work/tone.wav" \
    "${pictures[@]}")
  plain=$(measure plain "${ffmpeg_input[@]}" -vf "$fit,fps=30000/1001" -r "$rate" "$@" "$work/plain.$extension")
  best=$(measure best "${ffmpeg_input[@]}" -vf "$fit" -fps_mode passthrough -r "$rate" "$@" "$work/best.$extension")
  awk -v n="$name" -v ours="$ours" -v plain="$plain" -v best="$best" -v x="$(length "$work/ours.$extension")" \
    -v y="$(length "$work/best.$extension")" 'BEGIN {
      split(ours, o, " "); split(plain, p, " "); split(best, b, " ")
      time = b[1] > 0 ? o[1] / b[1] : 0; memory = b[2] > 0 ? o[2] / b[2] : 0
      met = (time <= 0.5 && memory <= 1) ? "target met" : "not met"
      printf "%-22s %8.2f %8.2f %8.2f %6.2f %9d %9d %9d %6.2f %8.2f %8.2f  %s\n", n, o[1], p[1], b[1], time,
        o[2], p[2], b[2], memory, x, y, met }'
}

printf '# load average before the run: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %8s %8s %8s %6s %9s %9s %9s %6s %8s %8s  %s\n' "export" "ours s" "plain s" "best s" "time" \
  "ours KiB" "plain KiB" "best KiB" "memory" "ours len" "best len" "target (time <= 0.50, memory <= 1.00)"
for run in $(seq 1 "$runs"); do
  export_row "AVI, Microsoft Video 1" avi 16 30000/1001 avi -c:v msvideo1 -pix_fmt rgb555le -c:a pcm_s16le -ar 22050
  export_row "AVI, Motion JPEG" avi 9 30000/1001 avi -c:v mjpeg -pix_fmt yuvj422p -c:a pcm_s16le -ar 22050
  export_row "Windows Media Video 8" wmv 0 30 wmv -c:v wmv2 -b:v 640k -c:a wmav2 -b:a 64k -ar 44100
done
printf '# load average after the run: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
