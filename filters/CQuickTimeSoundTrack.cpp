/*
 * Fetches sound samples from the media and turns them into uncompressed sound with a Sound Manager
 * converter. Open reads the format and prepares the converter, and Read then fetches, converts and
 * advances the position by what it fetched. Positions count in the media's time scale. mPrevious
 * holds the end of the last read, so a difference from mCurrent reveals a jump.
 */
#include "CQuickTimeSoundTrack.h"

#include <algorithm>

namespace {

const long kSampleHandleBytes = 8000;

// Disposes of a handle when it goes out of scope.
class StHandle {
public:
  StHandle() = default;
  explicit StHandle(Handle handle) : mHandle(handle) {}
  ~StHandle()
  {
    if (mHandle)
      DisposeHandle(mHandle);
  }
  StHandle(const StHandle&) = delete;
  StHandle& operator=(const StHandle&) = delete;
  // Lets a toolbox call that makes its own handle store it here, to be disposed of with this
  // object.
  Handle* Address() { return &mHandle; }
  Handle Get() const { return mHandle; }

private:
  Handle mHandle = nullptr;
};

} // namespace

CQuickTimeSoundTrack::CQuickTimeSoundTrack(Movie movie, Track track)
    : CQuickTimeTrack(movie, track), mSamples(NewHandle(kSampleHandleBytes))
{
  if (mSamples)
    HLock(mSamples);
}

CQuickTimeSoundTrack::~CQuickTimeSoundTrack()
{
  // The base destructor does not release anything, so the converter is closed here.
  Release();
  if (mSamples)
    DisposeHandle(mSamples);
}

bool CQuickTimeSoundTrack::Open()
{
  if (!CQuickTimeTrack::Open() || !mSamples)
    return false;
  Media media = GetTrackMedia(mTrack);
  mDuration = GetMediaDuration(media);
  mTimeScale = GetMediaTimeScale(media);
  return GetMoviesError() == noErr && mTimeScale > 0 && OpenConverter(media);
}

bool CQuickTimeSoundTrack::OpenConverter(Media media)
{
  StHandle description(NewHandle(0));
  if (!description.Get())
    return false;
  auto sound = reinterpret_cast<SoundDescriptionHandle>(description.Get());
  GetMediaSampleDescription(media, 1, reinterpret_cast<SampleDescriptionHandle>(sound));
  // The size is checked before any field of the description is read.
  if (GetMoviesError() != noErr || GetHandleSize(description.Get()) < long(sizeof(SoundDescription)))
    return false;
  const SoundDescription& format = **sound;
  mChannels = (unsigned short)std::max<int16_t>(format.numChannels, 0);
  mBitsPerSample = (unsigned short)std::max<int16_t>(format.sampleSize, 0);
  // The rate is 16.16 fixed point, so 2890137600 becomes 44100 and any fraction is dropped.
  mSampleRate = format.sampleRate >> 16;
  mVariableCompression = format.compressionID == variableCompression;
  if (mChannels == 0 || mBitsPerSample == 0 || mBitsPerSample % 8 != 0 || mSampleRate == 0)
    return false;
  SoundComponentData input{};
  input.format = OSType(format.dataFormat);
  input.numChannels = int16_t(mChannels);
  input.sampleSize = int16_t(mBitsPerSample);
  input.sampleRate = format.sampleRate;
  // Only the format differs, so the converter keeps the channels, rate and sample size that the
  // getters report.
  SoundComponentData output = input;
  output.format = kSoundNotCompressed;
  StHandle parameters;
  bool withParameters = GetSoundDescriptionExtension(sound, parameters.Address(), siDecompressionParams) == noErr;
  if (SoundConverterOpen(&input, &output, &mConverter) != noErr) {
    mConverter = nullptr;
    return false;
  }
  // The decompression parameters are optional: a file may lack them, and a converter that does not
  // know them may go on without.
  OSErr set = withParameters ? SoundConverterSetInfo(mConverter, siDecompressionParams, *parameters.Get()) : noErr;
  if ((set != noErr && set != siUnknownInfoType) || SoundConverterBeginConversion(mConverter) != noErr) {
    Release();
    return false;
  }
  return true;
}

void CQuickTimeSoundTrack::Release()
{
  if (mConverter)
    SoundConverterClose(mConverter);
  mConverter = nullptr;
}

bool CQuickTimeSoundTrack::Read(BYTE* buffer, long& size, double& start, double& stop, bool& continuous)
{
  if (!mConverter || mCurrent >= EffectiveStop())
    return false;
  // For 16-bit stereo a block is 4 bytes, so a buffer of 176400 bytes asks for at most 44100
  // samples.
  long blockAlign = long(mChannels) * (mBitsPerSample / 8), room = size;
  if (blockAlign <= 0 || room < blockAlign)
    return false;
  continuous = mCurrent == mPrevious;
  // After a jump the converter starts afresh, so no sound from before it comes out.
  if (!continuous && SoundConverterBeginConversion(mConverter) != noErr)
    return false;
  long most = long(int64_t(blockAlign) * mSampleRate * 4 + 4000);
  long bytes = 0, count = 0;
  TimeValue sampleTime = 0, perSample = 0;
  if (GetMediaSample(GetTrackMedia(mTrack), mSamples, most, &bytes, mCurrent, &sampleTime, &perSample, nullptr,
                     nullptr, room / blockAlign, &count, nullptr) != noErr ||
      count <= 0 || perSample <= 0)
    return false;
  // The sum is made in 64 bits and held to the largest position, so it cannot wrap.
  int32_t next = int32_t(std::min<int64_t>(int64_t(sampleTime) + int64_t(count) * perSample, INT32_MAX));
  unsigned long frames = 0, inputBytes = 0, outputBytes = 0;
  // The converter writes no more than it says; what it says must fit the buffer.
  if (next <= mCurrent ||
      SoundConverterGetBufferSizes(mConverter, (unsigned long)bytes, &frames, &inputBytes, &outputBytes) != noErr ||
      outputBytes > (unsigned long)room)
    return false;
  unsigned long madeFrames = 0, madeBytes = 0;
  if (SoundConverterConvertBuffer(mConverter, *mSamples, frames, buffer, &madeFrames, &madeBytes) != noErr)
    return false;
  start = Seconds(mCurrent);
  stop = Seconds(next);
  // The position moves only after a successful conversion; setting both marks the next read as
  // continuous.
  mCurrent = mPrevious = next;
  size = long(madeBytes);
  return true;
}
