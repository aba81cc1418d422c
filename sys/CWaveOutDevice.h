// Plays PCM audio on the default wave-output device through two buffers in hand-over
// mode: both may be queued at the device while the producer collects the next block.
#pragma once

#include "CBufferController.h"
#include "CHandle.h"
#include "windows.h"

#include <atomic>

class CWaveOutDevice : public CBufferController {
public:
  CWaveOutDevice();
  ~CWaveOutDevice() override;

  void SetAudioInfo(unsigned short channels, unsigned short bitsPerSample, unsigned long sampleRate);
  bool Create() override;
  bool OpenSelf() override;
  bool IsOpen() override { return mDevice != nullptr; }
  // Plays out everything it was given, then closes the device.
  void CloseSelf() override;
  // Collects the bytes into blocks of at most 128 KiB; a block goes to the device once the
  // next bytes would not fit in it.
  bool WriteData(const unsigned char* bytes, unsigned long count) override;
  bool ReallyWriteData(CDataBuffer* buffer) override;
  // The end of the sound: hands the bytes still collected on to the device.
  bool Flush();

protected:
  void WaitForWriter() override;

private:
  static void DeviceCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);
  // On the producer's thread: finishes the blocks the device has played.
  bool CollectPlayed();
  unsigned long GetBlockLimit() const;

  HWAVEOUT mDevice = nullptr;
  unsigned short mChannels = 2;
  unsigned short mBitsPerSample = 16;
  unsigned long mSampleRate = 44100;
  CHandle mPending;
  // The device's callback only counts; the producer does the rest.
  std::atomic<unsigned long> mPlayed{0};
  unsigned long mCollected = 0;
};
