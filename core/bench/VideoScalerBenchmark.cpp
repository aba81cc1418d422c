// Each case scales the same frame twice, with our scaler and with libswscale's point
// sampling into the same formats; the reporter ends with the time ratio of each pair.
//   build/bin/qzcore_bench [--benchmark_filter=...]
#include "CRgbVideoScaler.h"
#include "CRgbtoYuvVideoScaler.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kInWidth = 1920, kInHeight = 1080, kOutWidth = 640, kOutHeight = 480;

std::vector<unsigned char> MakeRgb32Frame(int width, int height)
{
  std::vector<unsigned char> frame(size_t(width) * height * 4);
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<unsigned char>(i * 7 + i / 4096);
  return frame;
}

struct SCase {
  EColorFormat colour;
  AVPixelFormat swsFormat;
};

const std::map<std::string, SCase> kCases = {
    {"Rgb32", {colorRgb32, AV_PIX_FMT_BGR0}},
    {"Yuy2", {colorYuy2, AV_PIX_FMT_YUYV422}},
    {"Yv12", {colorYv12, AV_PIX_FMT_YUV420P}},
};

void ScaleWithScaler(benchmark::State& state, CVideoScaler& scaler, EColorFormat out)
{
  std::vector<unsigned char> input = MakeRgb32Frame(kInWidth, kInHeight);
  std::vector<unsigned char> output(size_t(kOutWidth) * kOutHeight * 4);
  scaler.SetInputColor(colorRgb32);
  scaler.SetOriginalWidth(kInWidth);
  scaler.SetOriginalHeight(kInHeight);
  scaler.SetOutputColor(out);
  scaler.SetTargetWidth(kOutWidth);
  scaler.SetTargetHeight(kOutHeight);
  scaler.SetInputData(input.data());
  scaler.SetOutputData(output.data());
  for (auto _ : state) {
    scaler.Scale();
    benchmark::DoNotOptimize(output.data());
  }
}

void Pictavo(benchmark::State& state, const std::string& name)
{
  EColorFormat out = kCases.at(name).colour;
  if (out == colorRgb32) {
    CRgbVideoScaler scaler;
    ScaleWithScaler(state, scaler, out);
  } else {
    CRgbtoYuvVideoScaler scaler;
    ScaleWithScaler(state, scaler, out);
  }
}

void Swscale(benchmark::State& state, const std::string& name)
{
  AVPixelFormat out = kCases.at(name).swsFormat;
  SwsContext* context = sws_getContext(kInWidth, kInHeight, AV_PIX_FMT_BGR0, kOutWidth, kOutHeight, out,
                                       SWS_POINT, nullptr, nullptr, nullptr);
  if (!context) {
    state.SkipWithError("libswscale has no such conversion");
    return;
  }
  std::vector<unsigned char> input = MakeRgb32Frame(kInWidth, kInHeight);
  std::vector<unsigned char> output(size_t(kOutWidth) * kOutHeight * 4);
  const uint8_t* src[4] = {input.data()};
  int srcStride[4] = {kInWidth * 4};
  uint8_t* dst[4] = {output.data()};
  int dstStride[4] = {kOutWidth * 4};
  if (out == AV_PIX_FMT_YUYV422) {
    dstStride[0] = kOutWidth * 2;
  } else if (out == AV_PIX_FMT_YUV420P) {
    dst[1] = dst[0] + kOutWidth * kOutHeight;
    dst[2] = dst[1] + kOutWidth * kOutHeight / 4;
    dstStride[0] = kOutWidth;
    dstStride[1] = dstStride[2] = kOutWidth / 2;
  }
  for (auto _ : state) {
    sws_scale(context, src, srcStride, 0, kInHeight, dst, dstStride);
    benchmark::DoNotOptimize(output.data());
  }
  sws_freeContext(context);
}

// Prints the usual table, then libswscale's processor time over ours for every pair of
// runs that share a case name ("…Rgb32/Pictavo" and "…Rgb32/swscale"); with repetitions,
// of the medians.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      size_t slash = name.rfind('/');
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || slash == std::string::npos || (run.run_type == Run::RT_Aggregate && !median))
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
      if (ours != times.end() && theirs != times.end() && ours->second > 0)
        std::printf("%-40s libswscale / ours = %.2f\n", name.c_str(), theirs->second / ours->second);
    }
  }

private:
  std::map<std::string, std::map<std::string, double>> mTimes;
};

} // namespace

int main(int argc, char** argv)
{
  for (const auto& entry : kCases) {
    const std::string name = entry.first;
    std::string prefix = "Scale1920x1080Rgb32To640x480" + name;
    benchmark::RegisterBenchmark((prefix + "/Pictavo").c_str(), [name](benchmark::State& s) { Pictavo(s, name); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "/swscale").c_str(), [name](benchmark::State& s) { Swscale(s, name); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
