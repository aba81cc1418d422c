/*
 * Plays PCM blocks through ALSA behind the waveOut calls. waveOutOpen makes a WaveOutDevice with
 * its own thread; waveOutWrite queues a header, the thread plays it, marks it done and reports
 * WOM_DONE through the callback. A header must be prepared before it is written and belongs to the
 * device until WHDR_DONE is set. Each call finds its device in a shared set, so a closed or
 * unknown handle is refused, and the device's own mutex guards the queue, the state flags and the
 * position counters.
 */
#include "win_mmsystem.h"

#include <alsa/asoundlib.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace {

// Frames handed to the sound system at a time; a reset takes effect between them.
constexpr snd_pcm_uframes_t kChunkFrames = 4096;
// The latency asked of ALSA, 0.2 seconds. At 44100 Hz that is 8820 frames, a little over two
// chunks.
constexpr unsigned kLatencyMicroseconds = 200000;

class WaveOutDevice;

// Guards sDevices alone. It is not recursive and is released before a callback runs, so the
// callback may use waveOut calls that look a handle up.
std::mutex sDevicesMutex;
std::set<WaveOutDevice*> sDevices;

class WaveOutDevice {
public:
  // Takes over the open pcm, which the destructor closes. The thread is not started here, so a
  // failed Start leaves an object that can simply be deleted.
  WaveOutDevice(snd_pcm_t* pcm, const WAVEFORMATEX& format, DWORD_PTR callback, DWORD_PTR instance)
      : mPcm(pcm), mFrameBytes(format.nBlockAlign), mRate(format.nSamplesPerSec), mCallback(reinterpret_cast<LPWAVECALLBACK>(callback)),
        mInstance(instance)
  {
  }

  ~WaveOutDevice() { snd_pcm_close(mPcm); }

  bool Start()
  {
    try {
      mThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  // Called without mMutex held, so the callback can queue the next block. WOM_DONE arrives on the
  // playing thread, WOM_OPEN and WOM_CLOSE on the thread that opens or closes.
  void Notify(UINT message, DWORD_PTR param1)
  {
    if (mCallback)
      mCallback(Handle(), message, mInstance, param1, 0);
  }

  HWAVEOUT Handle() { return reinterpret_cast<HWAVEOUT>(this); }

  void Queue(LPWAVEHDR header)
  {
    std::lock_guard lock(mMutex);
    header->dwFlags = (header->dwFlags & ~DWORD(WHDR_DONE)) | WHDR_INQUEUE;
    header->lpNext = nullptr;
    mQueue.push_back(header);
    mChanged.notify_all();
  }

  // Makes Run hand back every queued block as done without playing the rest of it, then empties
  // the sound system and starts the position again at 0. It must not be called from the WOM_DONE
  // callback: mPlaying stays true until that callback returns, so the wait would not end.
  void Reset()
  {
    std::unique_lock lock(mMutex);
    mFlushing = true;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mQueue.empty() && !mPlaying; });
    snd_pcm_drop(mPcm);
    // After a drop the stream takes no more frames until it is prepared again.
    snd_pcm_prepare(mPcm);
    mFlushing = false;
    mWrittenFrames = 0;
    mDelayFrames = 0;
  }

  // Frames played: those handed to the sound system, less what it still held at the last
  // hand-over and has not had the time to play since.
  uint64_t PlayedFrames()
  {
    std::lock_guard lock(mMutex);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - mWrittenAt).count();
    // With 10000 frames written, 4000 of them held at 44100 Hz, 0.05 seconds later 4000 - 2205 =
    // 1795 are still held, so 8205 have been played.
    double held = double(mDelayFrames) - elapsed * double(mRate);
    return held > 0 ? mWrittenFrames - uint64_t(held) : mWrittenFrames;
  }

  size_t FrameBytes() const { return mFrameBytes; }
  unsigned Rate() const { return mRate; }

  // False while blocks are queued; otherwise plays out what the sound system holds and stops.
  bool Stop()
  {
    {
      std::lock_guard lock(mMutex);
      // The queue is already empty while the last block's callback runs, so mPlaying is tested
      // too.
      if (!mQueue.empty() || mPlaying)
        return false;
      mStopping = true;
      mChanged.notify_all();
    }
    // The thread must have ended before the drain, so that nothing else uses the pcm while the
    // rest plays out.
    mThread.join();
    snd_pcm_drain(mPcm);
    return true;
  }

private:
  void Run()
  {
    // The lock is held except while a block plays and while the callback runs. The header stays at
    // the front of the queue until it has been played, so the queue does not look empty in the
    // meantime.
    std::unique_lock lock(mMutex);
    for (;;) {
      mChanged.wait(lock, [this] { return mStopping || !mQueue.empty(); });
      if (mQueue.empty())
        return;
      LPWAVEHDR header = mQueue.front();
      mPlaying = true;
      lock.unlock();
      Play(header);
      lock.lock();
      mQueue.pop_front();
      // The flags change before the callback runs, so the callback finds the block done and may
      // write it again.
      header->dwFlags = (header->dwFlags & ~DWORD(WHDR_INQUEUE)) | WHDR_DONE;
      lock.unlock();
      Notify(WOM_DONE, reinterpret_cast<DWORD_PTR>(header));
      lock.lock();
      // Cleared after the callback has returned, so that Reset and Stop do not take the device as
      // idle while a callback is still running.
      mPlaying = false;
      mChanged.notify_all();
    }
  }

  bool Flushing()
  {
    std::lock_guard lock(mMutex);
    return mFlushing;
  }

  // A block the sound system keeps refusing is given up, so it still comes back done.
  void Play(LPWAVEHDR header)
  {
    const char* bytes = header->lpData;
    // Bytes beyond the last whole frame are not played: 10 bytes at 4 bytes a frame make 2 frames.
    snd_pcm_uframes_t left = header->dwBufferLength / mFrameBytes;
    while (left > 0 && !Flushing()) {
      snd_pcm_sframes_t written = snd_pcm_writei(mPcm, bytes, left < kChunkFrames ? left : kChunkFrames);
      if (written < 0) {
        // After an underrun or a suspend the recovery succeeds and the same chunk is tried again.
        // The final 1 keeps ALSA from printing the error.
        if (snd_pcm_recover(mPcm, int(written), 1) < 0)
          return;
        continue;
      }
      bytes += size_t(written) * mFrameBytes;
      left -= snd_pcm_uframes_t(written);
      snd_pcm_sframes_t delay = 0;
      if (snd_pcm_delay(mPcm, &delay) < 0 || delay < 0)
        delay = 0;
      std::lock_guard lock(mMutex);
      mWrittenFrames += uint64_t(written);
      // The cap keeps PlayedFrames from subtracting more than was written since the last reset.
      mDelayFrames = std::min<uint64_t>(uint64_t(delay), mWrittenFrames);
      mWrittenAt = std::chrono::steady_clock::now();
    }
  }

  snd_pcm_t* mPcm;
  size_t mFrameBytes;
  unsigned mRate;
  LPWAVECALLBACK mCallback;
  DWORD_PTR mInstance;
  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::deque<LPWAVEHDR> mQueue;
  bool mFlushing = false;
  bool mPlaying = false;
  bool mStopping = false;
  uint64_t mWrittenFrames = 0;
  uint64_t mDelayFrames = 0;
  std::chrono::steady_clock::time_point mWrittenAt;
};

// The handle is compared with the registered addresses before anything is read through it, so a
// stale one gives null.
WaveOutDevice* DeviceOf(HWAVEOUT handle)
{
  auto* device = reinterpret_cast<WaveOutDevice*>(handle);
  std::lock_guard lock(sDevicesMutex);
  return sDevices.count(device) ? device : nullptr;
}

// 24-bit samples are three packed bytes, which fits the block size waveOutOpen asks for: 2
// channels of 24 bits make 6 bytes.
snd_pcm_format_t SampleFormat(WORD bitsPerSample)
{
  switch (bitsPerSample) {
  case 8: return SND_PCM_FORMAT_U8;
  case 16: return SND_PCM_FORMAT_S16_LE;
  case 24: return SND_PCM_FORMAT_S24_3LE;
  case 32: return SND_PCM_FORMAT_S32_LE;
  default: return SND_PCM_FORMAT_UNKNOWN;
  }
}

// The sound system's errors reach callers as results, not as text on standard error.
void IgnoreSoundSystemMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundSystemMessages()
{
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(IgnoreSoundSystemMessage); });
}

bool IsHeader(LPWAVEHDR header, UINT headerSize)
{
  return header && headerSize >= sizeof(WAVEHDR);
}

} // namespace

MMRESULT waveOutOpen(LPHWAVEOUT device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags)
{
  if (!device || !format)
    return MMSYSERR_INVALPARAM;
  *device = nullptr;
  if (deviceId != 0 && deviceId != WAVE_MAPPER)
    return MMSYSERR_BADDEVICEID;
  DWORD callbackType = flags & CALLBACK_TYPEMASK;
  if ((flags & ~DWORD(CALLBACK_TYPEMASK)) || (callbackType != CALLBACK_NULL && callbackType != CALLBACK_FUNCTION))
    return MMSYSERR_INVALFLAG;
  if (callbackType == CALLBACK_FUNCTION && !callback)
    return MMSYSERR_INVALPARAM;
  snd_pcm_format_t sampleFormat = SampleFormat(format->wBitsPerSample);
  // The derived fields must agree with the basic ones. 16-bit stereo at 44100 Hz needs a block of
  // 4 bytes and 176400 bytes a second.
  if (format->wFormatTag != WAVE_FORMAT_PCM || sampleFormat == SND_PCM_FORMAT_UNKNOWN || format->nChannels == 0 ||
      format->nSamplesPerSec == 0 || format->nBlockAlign != format->nChannels * format->wBitsPerSample / 8 ||
      format->nAvgBytesPerSec != format->nSamplesPerSec * format->nBlockAlign)
    return WAVERR_BADFORMAT;

  SilenceSoundSystemMessages();
  const char* name = std::getenv("QZ_WAVE_OUT_DEVICE");
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, name && *name ? name : "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
    return MMSYSERR_NODRIVER;
  // The 1 lets ALSA resample when the hardware lacks the rate.
  if (snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format->nChannels,
                         format->nSamplesPerSec, 1, kLatencyMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return WAVERR_BADFORMAT;
  }
  auto* object = new WaveOutDevice(pcm, *format, callbackType == CALLBACK_FUNCTION ? callback : 0, instance);
  if (!object->Start()) {
    delete object;
    return MMSYSERR_NOMEM;
  }
  {
    // The device is registered and its handle stored before WOM_OPEN goes out, so the callback can
    // already use both.
    std::lock_guard lock(sDevicesMutex);
    sDevices.insert(object);
  }
  *device = object->Handle();
  object->Notify(WOM_OPEN, 0);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
  if (!DeviceOf(device))
    return MMSYSERR_INVALHANDLE;
  // A null data pointer is accepted for an empty block.
  if (!IsHeader(header, headerSize) || (!header->lpData && header->dwBufferLength))
    return MMSYSERR_INVALPARAM;
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
  if (!DeviceOf(device))
    return MMSYSERR_INVALHANDLE;
  if (!IsHeader(header, headerSize))
    return MMSYSERR_INVALPARAM;
  if (header->dwFlags & WHDR_INQUEUE)
    return WAVERR_STILLPLAYING;
  header->dwFlags &= ~DWORD(WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
  WaveOutDevice* object = DeviceOf(device);
  if (!object)
    return MMSYSERR_INVALHANDLE;
  if (!IsHeader(header, headerSize))
    return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED))
    return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE)
    return WAVERR_STILLPLAYING;
  object->Queue(header);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device)
{
  WaveOutDevice* object = DeviceOf(device);
  if (!object)
    return MMSYSERR_INVALHANDLE;
  object->Reset();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetPosition(HWAVEOUT device, LPMMTIME time, UINT size)
{
  WaveOutDevice* object = DeviceOf(device);
  if (!object)
    return MMSYSERR_INVALHANDLE;
  if (!time || size < sizeof(MMTIME))
    return MMSYSERR_INVALPARAM;
  uint64_t frames = object->PlayedFrames();
  // A time type that is not offered is answered in bytes, and wType is changed to say so.
  // Milliseconds multiply in 64 bits before dividing: 22050 frames at 44100 Hz give 500.
  switch (time->wType) {
  case TIME_SAMPLES:
    time->u.sample = DWORD(frames);
    break;
  case TIME_MS:
    time->u.ms = DWORD(frames * 1000 / object->Rate());
    break;
  default:
    time->wType = TIME_BYTES;
    time->u.cb = DWORD(frames * object->FrameBytes());
    break;
  }
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device)
{
  WaveOutDevice* object = DeviceOf(device);
  if (!object)
    return MMSYSERR_INVALHANDLE;
  // A refused close leaves the device registered and playing; the caller can reset it and close
  // again.
  if (!object->Stop())
    return WAVERR_STILLPLAYING;
  {
    std::lock_guard lock(sDevicesMutex);
    sDevices.erase(object);
  }
  // The handle no longer resolves at this point, but the object must live until the callback
  // returns.
  object->Notify(WOM_CLOSE, 0);
  delete object;
  return MMSYSERR_NOERROR;
}
