/*
 * Bytes pass through two stages: WriteData collects them in a pending block, and Flush hands that
 * block to the base class, which puts it into one of two wave buffers and queues it through
 * ReallyWriteData. The device's callback counts finished blocks, and CollectPlayed, on the
 * producer's side, turns that count into ReachEnd calls that free the buffers.
 */
#include "CWaveOutDevice.h"

#include "CDataBuffer.h"

namespace {

constexpr unsigned long kLargestBlock = 0x1FFFF;

// A block with its wave header; releasing it gives the header back to the device.
class CWaveBuffer : public CDataBuffer {
public:
  WAVEHDR* Header() { return &mHeader; }
  void SetDevice(HWAVEOUT device) { mDevice = device; }

  void ReleaseData() override
  {
    // The device must let go of the header before the data it points to is released.
    if (mHeader.dwFlags & WHDR_PREPARED)
      waveOutUnprepareHeader(mDevice, &mHeader, sizeof mHeader);
    CDataBuffer::ReleaseData();
  }

private:
  WAVEHDR mHeader{};
  HWAVEOUT mDevice = nullptr;
};

} // namespace

CWaveOutDevice::CWaveOutDevice()
{
  mHandOverMode = true;
}

CWaveOutDevice::~CWaveOutDevice()
{
  Close();
}

void CWaveOutDevice::SetAudioInfo(unsigned short channels, unsigned short bitsPerSample, unsigned long sampleRate)
{
  mChannels = channels;
  mBitsPerSample = bitsPerSample;
  mSampleRate = sampleRate;
}

bool CWaveOutDevice::Create()
{
  // Buffers that exist may be queued at the device: they are kept.
  if (!mFirstBuffer) {
    // ReallyWriteData casts its buffer to CWaveBuffer, so both must be of this type.
    mFirstBuffer = new CWaveBuffer;
    mSecondBuffer = new CWaveBuffer;
  }
  return true;
}

bool CWaveOutDevice::OpenSelf()
{
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = mChannels;
  format.nSamplesPerSec = DWORD(mSampleRate);
  format.wBitsPerSample = mBitsPerSample;
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 44100 Hz 176400 bytes per second.
  format.nBlockAlign = WORD(mChannels * mBitsPerSample / 8);
  format.nAvgBytesPerSec = DWORD(mSampleRate * format.nBlockAlign);
  format.cbSize = 0;
  mPlayed = 0;
  mCollected = 0;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(DeviceCallback), DWORD_PTR(this), CALLBACK_FUNCTION) !=
      MMSYSERR_NOERROR)
    return false;
  mDevice = device;
  return true;
}

void CWaveOutDevice::CloseSelf()
{
  // The order matters: the last bytes are queued, both buffers play out, and only then is the
  // device closed, since waveOutClose fails while blocks are queued.
  Flush();
  while ((mFirstBuffer && !mFirstBuffer->IsAvailable()) || (mSecondBuffer && !mSecondBuffer->IsAvailable()))
    WaitForWriter();
  waveOutClose(mDevice);
  mDevice = nullptr;
}

unsigned long CWaveOutDevice::GetBlockLimit() const
{
  // Whole sample frames only, so no frame is split between two blocks.
  unsigned long frame = mChannels * mBitsPerSample / 8;
  // With 6-byte frames the limit drops from 131071 to 131070. A frame size of 0 or 1 skips the
  // division.
  return frame > 1 ? kLargestBlock - kLargestBlock % frame : kLargestBlock;
}

bool CWaveOutDevice::WriteData(const unsigned char* bytes, unsigned long count)
{
  CollectPlayed();
  unsigned long limit = GetBlockLimit();
  bool written = true;
  while (count > 0) {
    // With a limit of 131068 and nothing pending, 300000 bytes go out as two full blocks and 37864
    // stay pending. Flush stands before `written`, so it runs even after an earlier failure.
    if (mPending.GetSize() > 0 && mPending.GetSize() + count > limit)
      written = Flush() && written;
    unsigned long room = limit - mPending.GetSize();
    unsigned long taken = count < room ? count : room;
    mPending.Append(bytes, taken);
    bytes += taken;
    count -= taken;
  }
  return written;
}

bool CWaveOutDevice::Flush()
{
  if (mPending.GetSize() == 0)
    return true;
  bool written = CBufferController::WriteData(mPending.GetBuffer(), mPending.GetSize());
  // Emptied even when the block was refused, so the next loop in WriteData has room.
  mPending.SetSize(0);
  return written;
}

bool CWaveOutDevice::ReallyWriteData(CDataBuffer* buffer)
{
  auto* wave = static_cast<CWaveBuffer*>(buffer);
  WAVEHDR* header = wave->Header();
  wave->SetDevice(mDevice);
  *header = WAVEHDR{};
  header->lpData = reinterpret_cast<LPSTR>(wave->GetBuffer());
  header->dwBufferLength = DWORD(wave->GetBufferSize());
  if (waveOutPrepareHeader(mDevice, header, sizeof *header) == MMSYSERR_NOERROR &&
      waveOutWrite(mDevice, header, sizeof *header) == MMSYSERR_NOERROR)
    return CBufferController::ReallyWriteData(buffer);
  // A refused block is dropped, so its buffer does not wait for a completion that never comes.
  wave->ReleaseData();
  return false;
}

void CWaveOutDevice::WaitForWriter()
{
  if (CollectPlayed())
    return;
  Sleep(20);
  CollectPlayed();
}

bool CWaveOutDevice::CollectPlayed()
{
  bool any = false;
  // Each played block is matched by one ReachEnd, even when several finished since the last look.
  while (mCollected < mPlayed.load()) {
    ++mCollected;
    ReachEnd();
    any = true;
  }
  return any;
}

void CWaveOutDevice::DeviceCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR)
{
  // Wave functions called from inside this callback can deadlock, so nothing but the atomic count
  // is touched.
  if (message == WOM_DONE)
    ++reinterpret_cast<CWaveOutDevice*>(instance)->mPlayed;
}
