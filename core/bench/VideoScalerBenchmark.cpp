// Each case does the same work twice, with our classes and with libswscale's point
// sampling into the same formats and the same output rectangle; the reporter ends with
// the time ratio of each pair.
//   build/bin/qzcore_bench [--benchmark_filter=...] [--benchmark_repetitions=5]
#include "CAutoVideoConverter.h"
#include "CRgbVideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kOutWidth = 640, kOutHeight = 480;

// One benchmark pair. colour and swsFormat must be changed together, since one steers our side and
// the other libswscale's.
struct SCase {
  const char* name;
  int inWidth, inHeight;
  EColorFormat colour;
  AVPixelFormat swsFormat;
  // The converter letterboxes the picture into a frame shown at this ratio; 0: a bare
  // scaler fills the whole frame.
  double outputAspect;
};

const SCase kCases[] = {
    {"Scale1920x1080Rgb32To640x480Rgb32", 1920, 1080, colorRgb32, AV_PIX_FMT_BGR0, 0},
    {"Scale1920x1080Rgb32To640x480Yuy2", 1920, 1080, colorYuy2, AV_PIX_FMT_YUYV422, 0},
    {"Scale1920x1080Rgb32To640x480Yv12", 1920, 1080, colorYv12, AV_PIX_FMT_YUV420P, 0},
    {"Letterbox4000x3000Rgb32To640x480At16by9Rgb32", 4000, 3000, colorRgb32, AV_PIX_FMT_BGR0, 16.0 / 9},
    {"Letterbox4000x3000Rgb32To640x480At16by9Yv12", 4000, 3000, colorYv12, AV_PIX_FMT_YUV420P, 16.0 / 9},
};

// Builds the same picture on each call, so both sides read equal input. The pattern of i * 7
// repeats after 256 bytes; the second term shifts it by one every 4096 bytes, giving byte 0 the
// value 0 and byte 4096 the value 1.
std::vector<unsigned char> MakeRgb32Frame(int width, int height)
{
  std::vector<unsigned char> frame(size_t(width) * height * 4);
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<unsigned char>(i * 7 + i / 4096);
  return frame;
}

// Picks the scaler class by output colour and fills in sizes, formats and buffers once, so the
// timed loop has nothing left but Scale. Both buffers belong to the caller, which keeps them until
// its loop ends.
std::unique_ptr<CVideoScaler> MakeScaler(const SCase& c, unsigned char* in, unsigned char* out)
{
  std::unique_ptr<CVideoScaler> scaler;
  if (c.colour == colorRgb32)
    scaler = std::make_unique<CRgbVideoScaler>();
  else
    scaler = std::make_unique<CRgbtoYuvVideoScaler>();
  scaler->SetInputColor(colorRgb32);
  scaler->SetOriginalWidth(c.inWidth);
  scaler->SetOriginalHeight(c.inHeight);
  scaler->SetOutputColor(c.colour);
  scaler->SetTargetWidth(kOutWidth);
  scaler->SetTargetHeight(kOutHeight);
  scaler->SetInputData(in);
  scaler->SetOutputData(out);
  return scaler;
}

void Ours(benchmark::State& state, const SCase& c)
{
  std::vector<unsigned char> input = MakeRgb32Frame(c.inWidth, c.inHeight);
  // Four bytes a pixel, 1228800 in all, suits Rgb32 and is more than the other two formats need.
  std::vector<unsigned char> output(size_t(kOutWidth) * kOutHeight * 4);
  if (c.outputAspect == 0) {
    std::unique_ptr<CVideoScaler> scaler = MakeScaler(c, input.data(), output.data());
    for (auto _ : state) {
      scaler->Scale();
      benchmark::DoNotOptimize(output.data());
    }
    return;
  }
  CAutoVideoConverter converter;
  // No input ratio is set here: the converter starts at 4:3, which is the shape of the 4000x3000
  // pictures.
  converter.SetInputFormat(colorRgb32, c.inWidth, c.inHeight);
  converter.SetOutputFormat(c.colour, kOutWidth, kOutHeight);
  converter.SetOutputAspectRatio(c.outputAspect);
  for (auto _ : state) {
    converter.Convert(input.data(), output.data(), 0);
    benchmark::DoNotOptimize(output.data());
  }
}

// The letterboxed picture's rectangle inside the frame, as the converter places it.
void PictureRect(const SCase& c, int& x, int& width)
{
  x = 0;
  width = kOutWidth;
  if (c.outputAspect == 0)
    return;
  // Full height is kept and the width shrinks by the quotient of the two ratios: 640 / (1.778 /
  // 1.333) = 480, which leaves x = 80. That suits pictures narrower than the frame, whose bars
  // stand at the sides.
  width = int(kOutWidth / (c.outputAspect / (double(c.inWidth) / c.inHeight)) + 0.5);
  x = (kOutWidth - width) / 2;
}

void Swscale(benchmark::State& state, const SCase& c)
{
  int x, width;
  PictureRect(c, x, width);
  // Built before the loop, as our scaler is, so its setup stays out of the timing.
  SwsContext* context = sws_getContext(c.inWidth, c.inHeight, AV_PIX_FMT_BGR0, width, kOutHeight, c.swsFormat,
                                       SWS_POINT, nullptr, nullptr, nullptr);
  if (!context) {
    state.SkipWithError("libswscale has no such conversion");
    return;
  }
  std::vector<unsigned char> input = MakeRgb32Frame(c.inWidth, c.inHeight);
  std::vector<unsigned char> output(size_t(kOutWidth) * kOutHeight * 4);
  const uint8_t* src[4] = {input.data()};
  int srcStride[4] = {c.inWidth * 4};
  uint8_t* dst[4] = {output.data() + 4 * x};
  // Strides span the whole 640-pixel frame, not the picture, so each row begins at the same x as
  // the one above.
  int dstStride[4] = {kOutWidth * 4};
  if (c.swsFormat == AV_PIX_FMT_YUYV422) {
    dst[0] = output.data() + 2 * x;
    dstStride[0] = kOutWidth * 2;
  } else if (c.swsFormat == AV_PIX_FMT_YUV420P) {
    uint8_t* luma = output.data();
    dst[0] = luma + x;
    // Chroma planes have half the width and height, so they follow at 307200 and 384000, and an x
    // of 80 becomes 40 in them.
    dst[1] = luma + kOutWidth * kOutHeight + x / 2;
    dst[2] = luma + kOutWidth * kOutHeight * 5 / 4 + x / 2;
    dstStride[0] = kOutWidth;
    dstStride[1] = dstStride[2] = kOutWidth / 2;
  }
  for (auto _ : state) {
    sws_scale(context, src, srcStride, 0, c.inHeight, dst, dstStride);
    benchmark::DoNotOptimize(output.data());
  }
  sws_freeContext(context);
}

// Prints the usual table, then libswscale's processor time over ours for every pair of
// runs that share a case name; with repetitions, of the medians.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      size_t slash = name.rfind('/');
      bool aggregate = run.run_type == Run::RT_Aggregate;
      // Single runs and medians are kept, other aggregates such as the mean skipped. A median
      // arrives after its single runs and overwrites their time under the same key.
      if (run.error_occurred || slash == std::string::npos || (aggregate && run.aggregate_name != "median"))
        continue;
      mTimes[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
    }
  }

  void Finalize() override
  {
    ConsoleReporter::Finalize();
    for (const auto& [name, times] : mTimes) {
      auto ours = times.find("Pictavo");
      auto theirs = times.find("swscale");
      // A filter can leave one side of a pair out, and then no ratio is printed. Times of 300 for
      // libswscale and 150 for ours print 2.00, so above 1 ours is faster.
      if (ours != times.end() && theirs != times.end() && ours->second > 0)
        std::printf("%-48s libswscale / ours = %.2f\n", name.c_str(), theirs->second / ours->second);
    }
  }

private:
  std::map<std::string, std::map<std::string, double>> mTimes;
};

} // namespace

int main(int argc, char** argv)
{
  for (const SCase& c : kCases) {
    std::string name = c.name;
    // The lambda may hold c by reference because kCases outlives the runs. The suffixes are the
    // keys Finalize looks up, and both sides use one unit because their times are divided
    // directly.
    benchmark::RegisterBenchmark((name + "/Pictavo").c_str(), [&c](benchmark::State& s) { Ours(s, c); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/swscale").c_str(), [&c](benchmark::State& s) { Swscale(s, c); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
