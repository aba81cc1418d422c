// The process's catalogue of this machine, made once for the test program with COM, and
// stand-ins for what the machine lacks: an audio compressor of chosen formats and an audio
// capture device with named inputs, each in the catalogue for the life of the object.
#pragma once

#include "CAudioCompressor.h"
#include "CCaptureDevice.h"
#include "CDirectShowSystem.h"

#include <string>
#include <vector>

CDirectShowSystem& Catalogue();

struct SAudioFormat {
  unsigned long rate;
  unsigned short channels;
  unsigned short bits;
  unsigned long bitrate;
};

class StFakeAudioCompressor {
public:
  // name is the catalogue's internal name of the audio type it stands for.
  StFakeAudioCompressor(const char* name, const std::vector<SAudioFormat>& formats);
  StFakeAudioCompressor(const StFakeAudioCompressor&) = delete;
  StFakeAudioCompressor& operator=(const StFakeAudioCompressor&) = delete;
  ~StFakeAudioCompressor();

  CAudioCompressor* Get() const { return mCompressor; }

private:
  CAudioCompressor* mCompressor;
};

class StFakeAudioDevice {
public:
  StFakeAudioDevice(const char* name, const std::vector<std::string>& connectors);
  StFakeAudioDevice(const StFakeAudioDevice&) = delete;
  StFakeAudioDevice& operator=(const StFakeAudioDevice&) = delete;
  ~StFakeAudioDevice();

  CAudioCaptureDevice* Get() const { return mDevice; }

private:
  CAudioCaptureDevice* mDevice;
};
