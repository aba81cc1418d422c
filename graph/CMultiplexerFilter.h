// The multiplexers that build a container: a video and an audio input and one output.
#pragma once

#include "CFilterPin.h"
#include "TFilterLeaf.h"
#include "dshow_writers.h"

class CMultiplexerFilter : public CDirectShowFilter {
public:
  CMultiplexerFilter(CDirectShowGraph* graph, const char* name);
  ~CMultiplexerFilter() override;
  void Release() override;

  CFilterPin* GetVideoInPin() { return &mVideoIn; }
  CFilterPin* GetAudioInPin() { return &mAudioIn; }
  CFilterPin* GetOutputPin() { return &mOutput; }

private:
  CFilterPin mVideoIn;
  CFilterPin mAudioIn;
  CFilterPin mOutput;
};

// The AVI mux: its inputs take any type, and it makes a fresh input after each connection.
class CAviMultiplexer : public CMultiplexerFilter {
public:
  CAviMultiplexer(CDirectShowGraph* graph, const char* name);
  // Also false when the filter does not answer IConfigInterleaving.
  bool Create() override;
};

// The maker's WAV multiplexer: its audio input takes any type.
class CWavMultiplexer : public CMultiplexerFilter {
public:
  CWavMultiplexer(CDirectShowGraph* graph, const char* name);
};

DEFINE_GUID(kDvMuxClass, 0x129D7E40, 0xC10D, 0x11D0, 0xAF, 0xB9, 0x00, 0xAA, 0x00, 0xB6, 0x7A, 0x42);
QZ_FILTER_LEAF(CDvMultiplexer, CMultiplexerFilter, ByClass(kDvMuxClass));
