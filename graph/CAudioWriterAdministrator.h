// An administrator that writes sound to a file: the output path and the audio format.
#pragma once

#include "CDirectShowAdministrator.h"
#include "MediaKinds.h"
#include "afx.h"

class CAudioWriterFilters;

class CAudioWriterAdministrator : public CDirectShowAdministrator {
public:
  CAudioWriterAdministrator() = default;
  ~CAudioWriterAdministrator() override;

  // Makes the folders of the output path, then the writer group of the container: AVI, MP3,
  // Windows Media or WAV; any other container fails.
  bool CreateOutputFilters() override;
  // A run that does not start, or that stops on an error, leaves no file behind that it
  // made or emptied.
  bool Play() override;
  bool ListenToMessage(long message, const void* p, const void* q) override;

  void SetSplitterType(ESplitterType type) { mSplitterType = type; }
  void SetAudioType(EAudioType type) { mAudioType = type; }
  // Kept in its case (the file system tells names apart by it); a relative path is taken
  // from the current folder, as relative input paths are read.
  void SetFilePath(const char* path);
  // Keep the input's audio format.
  void SetUseOriginal(bool useOriginal) { mUseOriginal = useOriginal; }
  void SetSampleRate(unsigned long rate) { mSampleRate = rate; }
  void SetBitsPerSample(unsigned short bits) { mBitsPerSample = bits; }
  void SetChannelCount(unsigned short channels) { mChannelCount = channels; }
  void SetAudioBitrate(unsigned long bitsPerSecond) { mAudioBitrate = bitsPerSecond; }

  ESplitterType GetSplitterType() const { return mSplitterType; }
  EAudioType GetAudioType() const { return mAudioType; }
  const CString& GetFilePath() const { return mFilePath; }
  bool GetUseOriginal() const { return mUseOriginal; }
  unsigned long GetSampleRate() const { return mSampleRate; }
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }
  unsigned short GetChannelCount() const { return mChannelCount; }
  unsigned long GetAudioBitrate() const { return mAudioBitrate; }

protected:
  // The file path and the audio format into a writer group; use original is the video
  // writers' own.
  void ConfigAudioWriterFilters(CAudioWriterFilters& group) const;

private:
  ESplitterType mSplitterType = kSplitterWav;
  EAudioType mAudioType = kAudioPcm;
  CString mFilePath;
  bool mUseOriginal = false;
  unsigned long mSampleRate = 22050;
  unsigned short mBitsPerSample = 16;
  unsigned short mChannelCount = 2;
  unsigned long mAudioBitrate = 0;
};
