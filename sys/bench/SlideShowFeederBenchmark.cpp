// Render of a 4000 x 3000 JPEG into a 640 x 480 RGB32 frame: read, decode, copy, fit and
// scale, as the still-pictures source does for every slide. The picture is written on the
// first run to QZ_BENCH_PICTURE (default /tmp/qz-feeder-bench.jpg), so that ffmpeg can be
// timed on the very same file.
#include "CSlideShowFeeder.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

std::string BenchPicture()
{
  const char* path = std::getenv("QZ_BENCH_PICTURE");
  std::string picture = path && *path ? path : "/tmp/qz-feeder-bench.jpg";
  struct stat info;
  if (stat(picture.c_str(), &info) != 0) {
    // Gradients and fine stripes, so the decoder has real detail to work through.
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        row[x] = qRgb(x * 255 / 4000, y * 255 / 3000, ((x / 7 + y / 5) & 1) * 200);
    }
    image.save(QString::fromStdString(picture), "JPEG", 90);
  }
  return picture;
}

void BM_RenderLargeJpeg(benchmark::State& state)
{
  CSlideShowFeeder feeder;
  feeder.SetBitmapWidth(640);
  feeder.SetBitmapHeight(480);
  feeder.AddFile(BenchPicture().c_str(), 1.0, 0.0);
  double start, end;
  for (auto _ : state) {
    if (!feeder.Render(0, start, end)) {
      state.SkipWithError("the picture did not render");
      break;
    }
    benchmark::DoNotOptimize(feeder.GetBuffer());
  }
}
BENCHMARK(BM_RenderLargeJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
