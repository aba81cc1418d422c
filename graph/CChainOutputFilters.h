// Output groups that hold a chain of up to four filters: the video encoder, the audio
// encoder, the multiplexer and the sink, each place empty when the container needs none;
// and the chains that end in a file.
#pragma once

#include "COutputFilters.h"
#include "afx.h"

class CAudioEncoderFilter;
class CFileSinkFilter;
class CMultiplexerFilter;
class CVideoEncoderFilter;

class CChainOutputFilters : public COutputFilters {
public:
  explicit CChainOutputFilters(CDirectShowGraph* graph) : COutputFilters(graph) {}
  ~CChainOutputFilters() override;

  // Creates the filters in place order; the first that fails ends the step.
  bool AddFilters() override;
  // In reverse place order; the wrappers stay allocated.
  void Release() override;
  void Disconnect() override;
  // The input of the first place, then of the second; NULL for an empty place.
  virtual CFilterPin* GetFirstInputPin();
  virtual CFilterPin* GetSecondInputPin();

  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }
  bool GetWantVideo() const { return mWantVideo; }
  bool GetWantAudio() const { return mWantAudio; }

  CVideoEncoderFilter* GetVideoEncoder() const { return mVideoEncoder; }
  CAudioEncoderFilter* GetAudioEncoder() const { return mAudioEncoder; }
  CMultiplexerFilter* GetMultiplexer() const { return mMultiplexer; }
  CFileSinkFilter* GetSink() const { return mSink; }

protected:
  // Each place owns what it is given.
  void SetVideoEncoder(CVideoEncoderFilter* filter);
  void SetAudioEncoder(CAudioEncoderFilter* filter);
  void SetMultiplexer(CMultiplexerFilter* filter);
  void SetSink(CFileSinkFilter* filter);

private:
  CVideoEncoderFilter* mVideoEncoder = nullptr;
  CAudioEncoderFilter* mAudioEncoder = nullptr;
  CMultiplexerFilter* mMultiplexer = nullptr;
  CFileSinkFilter* mSink = nullptr;
  bool mWantVideo = false;
  bool mWantAudio = false;
};

class CFileOutputFilters : public CChainOutputFilters {
public:
  explicit CFileOutputFilters(CDirectShowGraph* graph) : CChainOutputFilters(graph) {}

  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // The sink learns the file path before the places are created.
  bool AddFilters() override;

private:
  CString mFilePath;
};
