// One conversion job: the file it reads, the video file it writes, what is known of the
// input, and the export settings.
#pragma once

#include "CPersistFile.h"
#include "CVideoInput.h"
#include "CVideoType.h"

// Holds its four parts by value, so they live and are copied with the job. The job does not
// compare them or keep them in step: changing the input file leaves the video input as it was
// until the caller updates it.
class CConvertVideo : public CPersistObject {
  QZ_PERSIST_CLASS(CConvertVideo)

public:
  static const long kType = 'cvtv';

  CConvertVideo() = default;
  CConvertVideo(const CConvertVideo& other) = default;
  CConvertVideo& operator=(const CConvertVideo& other) = default;
  ~CConvertVideo() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  void Clean() override;
  // The caller receives a separate heap object and has to release it.
  CPersistObject* Clone() const override { return new CConvertVideo(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }
  CVideoInput& GetVideoInput() { return mVideoInput; }
  const CVideoInput& GetVideoInput() const { return mVideoInput; }
  // Gives access to the job's own settings, so a CAudioWriterMonitor2 bound to them has to be
  // unbound before the job is destroyed.
  CVideoType& GetVideoType() { return mVideoType; }
  const CVideoType& GetVideoType() const { return mVideoType; }

private:
  // Both files have the same type, so their order in storage is what tells input from output.
  CPersistFile mInputFile;
  CPersistFile mOutputFile;
  CVideoInput mVideoInput;
  CVideoType mVideoType;
};
