// Plays a media file through the renderers, plainly or fitted into a frame by a scaler; the
// container is the one given or the first of those its extension suggests that opens the
// file. Also the probe that reads a media file's streams and formats.
#pragma once

#include "CDirectShowAdministrator.h"
#include "MediaKinds.h"
#include "SVideoFit.h"
#include "afx.h"

#include <vector>

class CFileInputFilters;

class CFilePlaybackAdministrator : public CDirectShowAdministrator {
public:
  CFilePlaybackAdministrator() = default;
  ~CFilePlaybackAdministrator() override;

  bool CreateInputFilters() override;
  bool CreateOutputFilters() override;

  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }
  // 0 chooses by the extension and becomes the container that opened the file.
  void SetSplitterType(ESplitterType type) { mSplitterType = type; }
  ESplitterType GetSplitterType() const { return mSplitterType; }
  // Replaced by the types found when the input is built.
  void SetVideoType(EVideoType type) { mVideoType = type; }
  void SetAudioType(EAudioType type) { mAudioType = type; }
  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }

  // 1 (none) without the stream.
  EVideoType GetVideoType() const { return mHasVideo ? mVideoType : kVideoNone; }
  EAudioType GetAudioType() const { return mHasAudio ? mAudioType : kAudioNone; }
  bool HasVideo() const { return mHasVideo; }
  bool HasAudio() const { return mHasAudio; }
  // Seconds; 0 without a graph.
  double GetDuration();
  // The formats the input found; 0 without input.
  unsigned short GetWidth() const;
  unsigned short GetHeight() const;
  double GetFrameRate() const;
  double GetAspectRatio() const;
  unsigned long GetSampleRate() const;
  unsigned short GetChannelCount() const;
  unsigned short GetBitsPerSample() const;
  // After the last '.' of the file name; empty when the name has none.
  CString GetFileExtension() const;

  bool CreateBestFitFileInput();
  // The first container of the list that opens the file becomes the splitter type.
  bool CreateFileInput(const std::vector<ESplitterType>& types);
  bool CreateFileInput(ESplitterType type);
  bool CreateAviFileInput() { return CreateFileInput(kSplitterAvi); }
  bool CreateMpeg1FileInput() { return CreateFileInput(kSplitterMpeg1); }
  bool CreateMpeg2FileInput() { return CreateFileInput(kSplitterMpeg2); }
  bool CreateWmvFileInput() { return CreateFileInput(kSplitterWindowsMedia); }
  bool CreateWavFileInput() { return CreateFileInput(kSplitterWav); }
  bool CreateQuickTimeFileInput() { return CreateFileInput(kSplitterQuickTime); }
  // Creates the input group on the file; a group that cannot play it is deleted.
  bool TestFileInputFilters();

  // The containers tried for a file extension, in order.
  static std::vector<ESplitterType> GetSplitterOrder(const char* extension);

protected:
  CFileInputFilters* GetFileInputFilters() const;

private:
  CString mFilePath;
  ESplitterType mSplitterType = kSplitterNone;
  EVideoType mVideoType = kVideoNotSet;
  EAudioType mAudioType = kAudioNotSet;
  bool mWantVideo = true;
  bool mWantAudio = true;
  bool mHasVideo = false;
  bool mHasAudio = false;
};

// Plays the file's video fitted by a scaler into a frame of the given size and aspect ratio.
class CFileAdjustedPlaybackAdministrator : public CFilePlaybackAdministrator {
public:
  CFileAdjustedPlaybackAdministrator() = default;
  ~CFileAdjustedPlaybackAdministrator() override;

  bool CreateOutputFilters() override;

  void SetWidth(unsigned short width) { mFit.width = width; }
  void SetHeight(unsigned short height) { mFit.height = height; }
  void SetInputAspectRatio(double ratio) { mFit.inputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mFit.outputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mFit.scaling = scaling; }

private:
  SVideoFit mFit;
};
