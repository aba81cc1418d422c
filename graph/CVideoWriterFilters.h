// File output groups that write video with sound: a pulse regulator always, a video scaler
// when the size or the aspect ratio asks for one, and, when the video does not go straight
// into the encoder, a colour converter and the scaler tried in a fixed order.
#pragma once

#include "CAudioWriterFilters.h"
#include "CInOutFilter.h"
#include "MediaKinds.h"
#include "TVideoScaling.h"

#include <initializer_list>

class CVideoWriterFilters : public CAudioWriterFilters {
public:
  explicit CVideoWriterFilters(CDirectShowGraph* graph) : CAudioWriterFilters(graph) {}
  ~CVideoWriterFilters() override;

  bool CreateFilters() override;
  // The places, then the scaler and the regulator.
  bool AddFilters() override;
  void Release() override;
  void Disconnect() override;
  // Video through scaler and regulator to the encoder; a sound track that is given must
  // connect too.
  bool Connect(CFilterPin* video, CFilterPin* audio) override;

  virtual void ConfigureScaler();
  virtual bool ConnectVideo(CFilterPin* pin);
  // Straight, through the colour converter, through the scaler, through both in either
  // order; every attempt that fails is taken out of the graph again.
  virtual bool ConnectVideoEncoder(CFilterPin* pin);
  virtual CFilterPin* PrepareVideo(CFilterPin* pin);
  virtual CFilterPin* PassScaler(CFilterPin* pin);
  virtual CFilterPin* PassRegulator(CFilterPin* pin);

  void SetUseInputSize(bool use) { mUseInputSize = use; }
  void SetWidth(unsigned short width) { mWidth = width; }
  void SetHeight(unsigned short height) { mHeight = height; }
  void SetUseInputFrameRate(bool use) { mUseInputFrameRate = use; }
  // Reaches a regulator that exists already at its next Create.
  void SetFrameRate(double framesPerSecond);
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }
  void SetQuality(unsigned char quality) { mQuality = quality; }
  void SetProfile(const char* name) { mProfile = name; }
  const CString& GetProfile() const { return mProfile; }

  CVideoScalerFilter* GetScaler() const { return mScaler; }
  CPulseRegulatorFilter* GetRegulator() const { return mRegulator; }
  CRgbConverterFilter* GetColorConverter() const { return mColorConverter; }

private:
  bool NeedsScaler() const;
  CVideoScalerFilter* MakeScaler();
  CRgbConverterFilter* MakeColorConverter();
  // Connects the pin through the filters in order to the encoder; on failure every filter
  // of the chain is disconnected and taken out of the graph.
  bool ConnectThrough(CFilterPin* pin, std::initializer_list<CInOutFilter*> chain);

  CVideoScalerFilter* mScaler = nullptr;
  CPulseRegulatorFilter* mRegulator = nullptr;
  CRgbConverterFilter* mColorConverter = nullptr;
  bool mUseInputSize = false;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mUseInputFrameRate = false;
  double mFrameRate = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kLetterbox;
  unsigned char mQuality = 50;
  CString mProfile;
};

// Video encoder, audio encoder, AVI multiplexer and File Writer.
class CAviVideoWriterFilters : public CVideoWriterFilters {
public:
  explicit CAviVideoWriterFilters(CDirectShowGraph* graph) : CVideoWriterFilters(graph) {}

  void SetVideoType(EVideoType type) { mVideoType = type; }
  void SetAudioType(EAudioType type) { mAudioType = type; }

  // A compression without an installed encoder leaves its place empty.
  bool CreateFilters() override;
  // The multiplexer's.
  bool GetPosition(double& seconds) override;

private:
  EVideoType mVideoType = kVideoNotSet;
  EAudioType mAudioType = kAudioNotSet;
};
