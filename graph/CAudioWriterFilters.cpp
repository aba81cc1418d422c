#include "CAudioWriterFilters.h"

#include "CAudioDecoderFilter.h"
#include "CAudioEncoderFilter.h"
#include "CMultiplexerFilter.h"
#include "COutputFilter.h"

#include <cstddef>

namespace {

const unsigned long kHighestRate = 96000;
const int kRateMultiples = 12;

const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type)
{
  if (!type.pbFormat || !IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) ||
      type.cbFormat < offsetof(WAVEFORMATEX, cbSize))
    return nullptr;
  return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

} // namespace

CAudioWriterFilters::CAudioWriterFilters(CDirectShowGraph* graph)
    : CFileOutputFilters(graph), mAudioConverter(new CAcmAudioDecoder(graph, "Acm Converter"))
{
}

CAudioWriterFilters::~CAudioWriterFilters()
{
  CAudioWriterFilters::Release();
  delete mAudioConverter;
}

void CAudioWriterFilters::Release()
{
  CFileOutputFilters::Release();
  mAudioConverter->Release();
}

void CAudioWriterFilters::Disconnect()
{
  CFileOutputFilters::Disconnect();
  mAudioConverter->GetInputPin()->Disconnect();
}

bool CAudioWriterFilters::Matches(const WAVEFORMATEX& format, unsigned long rate, bool encoderOutput) const
{
  if (format.nSamplesPerSec != rate || format.nChannels != mChannelCount)
    return false;
  if (mMatchBitrate && encoderOutput)
    return (unsigned long long)format.nAvgBytesPerSec * 8 == mBitrate;
  return (mBitsPerSample != 8 && mBitsPerSample != 16) || format.wBitsPerSample == mBitsPerSample;
}

AM_MEDIA_TYPE* CAudioWriterFilters::FindWantedFormat(CFilterPin* pin, bool encoderOutput)
{
  if (mUseOriginal || !pin || !pin->GetPin())
    return nullptr;
  AM_MEDIA_TYPE* wanted = nullptr;
  for (int k = 0; !wanted && k < kRateMultiples && k * mSampleRate <= kHighestRate; ++k)
    pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
      const WAVEFORMATEX* format = WaveFormat(type);
      if (format && Matches(*format, (k + 1) * mSampleRate, encoderOutput))
        wanted = CreateMediaType(&type);
      return wanted != nullptr;
    });
  return wanted;
}

bool CAudioWriterFilters::ConnectWanted(CFilterPin* output, CFilterPin* input, bool encoderOutput)
{
  AM_MEDIA_TYPE* wanted = FindWantedFormat(output, encoderOutput);
  bool connected = output->Connect(input, wanted);
  if (wanted)
    DeleteMediaType(wanted);
  return connected;
}

CFilterPin* CAudioWriterFilters::ConvertAudio(CFilterPin* pin)
{
  if (!pin)
    return nullptr;
  if (AM_MEDIA_TYPE* wanted = FindWantedFormat(pin, false)) {
    DeleteMediaType(wanted);
    return pin;
  }
  mAudioConverter->Release();
  if (mAudioConverter->Create() && pin->Connect(mAudioConverter->GetInputPin(), nullptr))
    return mAudioConverter->GetOutputPin();
  // A converter that does not take the pin leaves the graph again.
  mAudioConverter->Release();
  return pin;
}

CFilterPin* CAudioWriterFilters::PrepareAudio(CFilterPin* pin)
{
  return ConvertAudio(pin);
}

bool CAudioWriterFilters::ConnectAudio(CFilterPin* pin)
{
  if (!pin)
    return false;
  CMultiplexerFilter* multiplexer = GetMultiplexer();
  if (CAudioEncoderFilter* encoder = GetAudioEncoder()) {
    if (!ConnectWanted(pin, encoder->GetInputPin(), false))
      return false;
    return !multiplexer || ConnectWanted(encoder->GetOutputPin(), multiplexer->GetAudioInPin(), true);
  }
  return multiplexer && ConnectWanted(pin, multiplexer->GetAudioInPin(), false);
}

bool CAudioWriterFilters::ConnectWriter()
{
  CFileSinkFilter* sink = GetSink();
  if (!sink)
    return false;
  if (CMultiplexerFilter* multiplexer = GetMultiplexer())
    return multiplexer->GetOutputPin()->Connect(sink->GetInputPin(), nullptr);
  CAudioEncoderFilter* encoder = GetAudioEncoder();
  return encoder && ConnectWanted(encoder->GetOutputPin(), sink->GetInputPin(), true);
}

bool CAudioWriterFilters::Connect(CFilterPin*, CFilterPin* audio)
{
  bool connected = mUseOriginal && ConnectAudio(audio);
  if (!connected)
    connected = ConnectAudio(PrepareAudio(audio));
  return connected && ConnectWriter();
}
