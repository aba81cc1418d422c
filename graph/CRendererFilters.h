// The output groups that show a graph's video in the video window and play its sound: the
// video goes straight to the renderer, or through a video scaler when it does not connect
// or when a frame size is asked for.
#pragma once

#include "CInOutFilter.h"
#include "COutputFilter.h"
#include "COutputFilters.h"
#include "SVideoFit.h"

class CRendererFilters : public COutputFilters {
public:
  explicit CRendererFilters(CDirectShowGraph* graph) : COutputFilters(graph) {}
  ~CRendererFilters() override;

  bool CreateFilters() override;
  // True when at least one renderer is in the graph.
  bool AddFilters() override;
  void Release() override;
  // True when the video or the sound connected.
  bool Connect(CFilterPin* video, CFilterPin* audio) override;
  void Disconnect() override;

  CVideoScalerFilter* GetScaler() const { return mScaler; }
  CVideoRendererFilter* GetVideoRenderer() const { return mVideoRenderer; }
  CAudioRendererFilter* GetAudioRenderer() const { return mAudioRenderer; }

protected:
  // The pin through the scaler, made and created when there is none, to the video renderer;
  // a configured scaler takes its settings once its input is connected. A scaler that cannot
  // be created is not kept, and the video then stays unconnected.
  bool ConnectThroughScaler(CFilterPin* pin, bool configured);
  bool ConnectAudio(CFilterPin* pin);
  // Gives a new scaler its settings before it is created.
  virtual void ConfigureScaler(CVideoScalerFilter&) {}

private:
  CVideoScalerFilter* EstablishScaler(bool configured);

  CVideoScalerFilter* mScaler = nullptr;
  CVideoRendererFilter* mVideoRenderer = nullptr;
  CAudioRendererFilter* mAudioRenderer = nullptr;
};

// Renderers behind a scaler that fits the video into a frame of the given size and aspect
// ratio; without both a width and a height, the plain renderer group.
class CAdjustedRendererFilters : public CRendererFilters {
public:
  explicit CAdjustedRendererFilters(CDirectShowGraph* graph) : CRendererFilters(graph) {}

  bool Connect(CFilterPin* video, CFilterPin* audio) override;

  void SetFit(const SVideoFit& fit) { mFit = fit; }

protected:
  void ConfigureScaler(CVideoScalerFilter& scaler) override;

private:
  SVideoFit mFit;
};
