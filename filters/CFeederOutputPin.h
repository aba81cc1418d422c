// An output pin whose frames come from a frame feeder: it accepts the RGB video types,
// hands the connection's size and format to the feeder and copies the feeder's frame into
// every sample.
#pragma once

#include "CBitmapFeeder.h"
#include "CSingleBufferStream.h"

class CFeederOutputPin : public CSingleBufferStream {
public:
  CFeederOutputPin(const TCHAR* objectName, HRESULT* result, CSource* filter, LPCWSTR name);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;

  virtual CBitmapFeeder* GetFeeder() = 0;

protected:
  // The size, colour and row order of a VIDEOINFO type, given to the feeder.
  void ApplyToFeeder(const CMediaType* type);
  // A type that the downstream filter put on the sample, given to the feeder.
  void ApplySampleType(IMediaSample* sample);
  // Position i of the screen-capture preference list for the feeder's frame, with the bit
  // rate and frame time of the frame rate; VFW_S_NO_MORE_ITEMS after the last.
  HRESULT GetFeederMediaType(int position, CMediaType* type, double frameRate);
  // The feeder's frame, never more than the sample holds, to the start of the sample.
  HRESULT CopyFrame(IMediaSample* sample);
};
