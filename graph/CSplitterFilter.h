// The splitters that open a container: an input of any type and a video and an audio output.
#pragma once

#include "CFilterPin.h"
#include "TFilterLeaf.h"
#include "dshow_readers.h"

// Holds the three pins of a container splitter as members, so the pointers the getters return are
// valid only as long as the object and must not be deleted by the caller. The constructor and
// Release are shared; the leaf classes below differ only in name and class id.
class CSplitterFilter : public CDirectShowFilter {
public:
  CSplitterFilter(CDirectShowGraph* graph, const char* name);
  ~CSplitterFilter() override;
  void Release() override;

  CFilterPin* GetInputPin() { return &mInput; }
  CFilterPin* GetVideoOutPin() { return &mVideoOut; }
  CFilterPin* GetAudioOutPin() { return &mAudioOut; }

private:
  CFilterPin mInput;
  CFilterPin mVideoOut;
  CFilterPin mAudioOut;
};

QZ_FILTER_LEAF(CAviSplitter, CSplitterFilter, ByClass(CLSID_AviSplitter));
QZ_FILTER_LEAF(CMpeg1Splitter, CSplitterFilter, ByClass(CLSID_MPEG1Splitter));
QZ_FILTER_LEAF(CMpeg2Splitter, CSplitterFilter, ByClass(CLSID_MMSPLITTER));
QZ_FILTER_LEAF(CWavParser, CSplitterFilter, ByClass(CLSID_WAVEParser));
QZ_FILTER_LEAF(CDvLiveSplitter, CSplitterFilter, ByClass(CLSID_DVSplitter));
QZ_FILTER_LEAF(CQuickTimeSplitter, CSplitterFilter, ByClass(CLSID_QuickTimeParser));
