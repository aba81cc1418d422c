// What the audio and the video converter share: the input file with its container and
// types, a graph refused when the output would overwrite the input, the file input group
// of the container, and progress measured against the input's duration.
#pragma once

#include "CDirectShowGraph.h"
#include "CFileInputFilters.h"
#include "COutputFilters.h"
#include "CWindowsProgressAction.h"
#include "MediaKinds.h"
#include "UFileIdentity.h"
#include "UFileUtils.h"
#include "UFiltersUtils.h"
#include "UStringBuffer.h"
#include "afx.h"

#include <cstdio>

template <class TBase>
class TConverterAdministrator : public TBase, public CWindowsProgressAction {
public:
  TConverterAdministrator() = default;

  void SetInputFile(const char* path) { mInputFile = path; }
  const CString& GetInputFile() const { return mInputFile; }
  void SetInputSplitterType(ESplitterType type) { mInputSplitterType = type; }
  void SetInputVideoType(EVideoType type) { mInputVideoType = type; }
  void SetInputAudioType(EAudioType type) { mInputAudioType = type; }
  void SetInputDuration(double seconds) { mInputDuration = seconds; }
  ESplitterType GetInputSplitterType() const { return mInputSplitterType; }
  EVideoType GetInputVideoType() const { return mInputVideoType; }
  EAudioType GetInputAudioType() const { return mInputAudioType; }

  // Writing the output would destroy the input when both name one file, however spelt.
  bool Create() override
  {
    if (UFileIdentity::SameFile(mInputFile, this->GetFilePath())) {
      this->Release();
      return false;
    }
    return TBase::Create();
  }

  bool CreateInputFilters() override
  {
    switch (mInputSplitterType) {
    case kSplitterAvi:
    case kSplitterMpeg1:
    case kSplitterMpeg2:
    case kSplitterWindowsMedia:
    case kSplitterWav:
    case kSplitterQuickTime:
      return CreateFileInput(mInputSplitterType);
    default:
      return false;
    }
  }

  bool CreateAviFileInput() { return CreateFileInput(kSplitterAvi); }
  bool CreateMpeg1FileInput() { return CreateFileInput(kSplitterMpeg1); }
  bool CreateMpeg2FileInput() { return CreateFileInput(kSplitterMpeg2); }
  bool CreateWmvFileInput() { return CreateFileInput(kSplitterWindowsMedia); }
  bool CreateWavFileInput() { return CreateFileInput(kSplitterWav); }
  bool CreateQtFileInput() { return CreateFileInput(kSplitterQuickTime); }

  // The group asks for the streams the converter writes, of the input's audio type; a
  // group that cannot play the file is deleted.
  bool TestFileInputFilters()
  {
    auto* group = static_cast<CFileInputFilters*>(this->GetInputFilters());
    this->SetInputFilters(nullptr);
    if (!UFiltersUtils::TestRun(group, mInputFile, GetWantedVideoType(), mInputAudioType))
      return false;
    this->SetInputFilters(group);
    return true;
  }

  char* GetText() override
  {
    std::string name = UFileUtils::GetFileNameOnly(mInputFile);
    const char* estimate = GetEstimateTime();
    unsigned long size = (unsigned long)(name.size() + strlen(estimate) + sizeof("Converting ... "));
    char* text = UStringBuffer::Reserve(size);
    if (text)
      snprintf(text, size, "Converting %s... %s", name.c_str(), estimate);
    return text;
  }

  // Output position over the input duration; 0 while either is unknown.
  double GetProgress() override
  {
    double position = 0;
    COutputFilters* group = this->GetOutputFilters();
    if (mInputDuration == 0 || !group || !group->GetPosition(position))
      return 0;
    return position / mInputDuration;
  }

protected:
  // Video is decoded too unless none is written (1).
  virtual EVideoType GetWantedVideoType() const = 0;

  // The clock off, so the file goes through as fast as the filters take it.
  void TurnOffClock()
  {
    if (this->GetGraph())
      this->GetGraph()->TurnOffReferenceClock();
  }

private:
  bool CreateFileInput(ESplitterType type)
  {
    this->SetInputFilters(UFiltersUtils::CreateFileInputFilters(this->GetGraph(), type));
    return TestFileInputFilters();
  }

  CString mInputFile;
  ESplitterType mInputSplitterType = kSplitterNone;
  EVideoType mInputVideoType = kVideoNotSet;
  EAudioType mInputAudioType = kAudioNotSet;
  double mInputDuration = 0;
};
