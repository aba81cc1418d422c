// Input groups that read a media file: a source, the splitter of its container, and the
// video and audio decoders its streams need, found by type or among the container's
// candidates; the formats of the streams they offer are read once they are connected.
#pragma once

#include "CInputFilters.h"
#include "MediaKinds.h"
#include "afx.h"

#include <vector>

class CAudioDecoderFilter;
class CFileSourceFilter;
class CSplitterFilter;
class CVideoDecoderFilter;

class CFileInputFilters : public CInputFilters {
public:
  explicit CFileInputFilters(CDirectShowGraph* graph) : CInputFilters(graph) {}
  ~CFileInputFilters() override;

  virtual void SetFilePath(const char* path) = 0;

  // Reads the formats after the group is connected, whatever they answer.
  bool Create() override;
  // The source, then the splitter; a failure releases the group.
  bool AddFilters() override;
  // The decoders leave the group; source and splitter only the graph.
  void Release() override;
  CFilterPin* GetVideoPin() override;
  CFilterPin* GetAudioPin() override;
  // True when the video or the sound that was wanted is offered decoded.
  bool ConnectPins() override;
  void DisconnectPins() override;

  // By the type: 1 none, 2 no decoder needed, above 2 that decoder, 0 the first of the
  // container's candidates that connects, which becomes the type.
  virtual bool ConnectVideoDecoder(CFilterPin* pin);
  // The same; after a search the decoder must also offer PCM.
  virtual bool ConnectAudioDecoder(CFilterPin* pin);
  virtual void GetVideoDecoderTypes(std::vector<EVideoType>&) {}
  virtual void GetAudioDecoderTypes(std::vector<EAudioType>&) {}
  virtual bool ReadVideoFormat();
  virtual bool ReadAudioFormat();

  void SetVideoType(EVideoType type) { mVideoType = type; }
  void SetAudioType(EAudioType type) { mAudioType = type; }
  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }
  EVideoType GetVideoType() const { return mVideoType; }
  EAudioType GetAudioType() const { return mAudioType; }
  unsigned short GetWidth() const { return mWidth; }
  unsigned short GetHeight() const { return mHeight; }
  double GetFrameRate() const { return mFrameRate; }
  double GetAspectRatio() const { return mAspectRatio; }
  unsigned long GetSampleRate() const { return mSampleRate; }
  unsigned short GetChannelCount() const { return mChannelCount; }
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }

protected:
  // The pins that carry the container's streams: the splitter's outputs.
  virtual CFilterPin* GetStreamVideoPin();
  virtual CFilterPin* GetStreamAudioPin();
  CFileSourceFilter* GetSource() const { return mSource; }
  CSplitterFilter* GetSplitter() const { return mSplitter; }
  CVideoDecoderFilter* GetVideoDecoder() const { return mVideoDecoder; }
  CAudioDecoderFilter* GetAudioDecoder() const { return mAudioDecoder; }
  // Each is owned from here on; the splitter may be NULL.
  void SetFilters(CFileSourceFilter* source, CSplitterFilter* splitter);

private:
  CFileSourceFilter* mSource = nullptr;
  CSplitterFilter* mSplitter = nullptr;
  CVideoDecoderFilter* mVideoDecoder = nullptr;
  CAudioDecoderFilter* mAudioDecoder = nullptr;
  EVideoType mVideoType = kVideoNotSet;
  EAudioType mAudioType = kAudioNotSet;
  bool mWantVideo = true;
  bool mWantAudio = true;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mFrameRate = 0;
  double mAspectRatio = 4.0 / 3.0;
  unsigned long mSampleRate = 0;
  unsigned short mChannelCount = 0;
  unsigned short mBitsPerSample = 0;
};

// The groups of a file given by its path; their position is that of the first of splitter,
// audio decoder, video decoder and source that knows one.
class CFileSourceInputFilters : public CFileInputFilters {
public:
  explicit CFileSourceInputFilters(CDirectShowGraph* graph) : CFileInputFilters(graph) {}

  void SetFilePath(const char* path) override { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }
  bool GetPosition(double& seconds) override;

private:
  CString mFilePath;
};

class CAviFileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;
  void GetVideoDecoderTypes(std::vector<EVideoType>& types) override;
  void GetAudioDecoderTypes(std::vector<EAudioType>& types) override;
};

class CMpeg1FileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;
  void GetVideoDecoderTypes(std::vector<EVideoType>& types) override;
  void GetAudioDecoderTypes(std::vector<EAudioType>& types) override;
};

class CMpeg2FileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;
  void GetVideoDecoderTypes(std::vector<EVideoType>& types) override;
  void GetAudioDecoderTypes(std::vector<EAudioType>& types) override;
};

class CWavFileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;
  void GetAudioDecoderTypes(std::vector<EAudioType>& types) override;
};

// The ASF reader offers the streams itself: no splitter.
class CWmvFileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;
  void GetVideoDecoderTypes(std::vector<EVideoType>& types) override;
  void GetAudioDecoderTypes(std::vector<EAudioType>& types) override;

protected:
  CFilterPin* GetStreamVideoPin() override;
  CFilterPin* GetStreamAudioPin() override;
};

// The QuickTime source decodes itself: its pins give pictures and PCM, with no splitter.
class CQuickTimeFileInputFilters : public CFileSourceInputFilters {
public:
  using CFileSourceInputFilters::CFileSourceInputFilters;
  bool CreateFilters() override;

protected:
  CFilterPin* GetStreamVideoPin() override;
  CFilterPin* GetStreamAudioPin() override;
};
