/*
 * Connects an audio pin through an optional converter, encoder and multiplexer to the file sink.
 * Connect first tries the pin as it is when the original is kept, otherwise or on failure it goes
 * through PrepareAudio, and ConnectWriter finishes the chain. The format searches return copies
 * made with CreateMediaType, which the connecting methods free once the attempt is over. The
 * derived group supplies the encoder, multiplexer and sink; which of them are present decides the
 * route.
 */
#include "CAudioWriterFilters.h"

#include "CAudioDecoderFilter.h"
#include "CAudioEncoderFilter.h"
#include "CMultiplexerFilter.h"
#include "COutputFilter.h"

#include <cstddef>
#include <cstdlib>

namespace {

const unsigned long kHighestRate = 96000;
const int kRateMultiples = 12;

const WAVEFORMATEX* WaveFormat(const AM_MEDIA_TYPE& type)
{
  // A 16 byte format block, which ends just before cbSize, is accepted too, so callers must not
  // read cbSize. The result points into the media type and lives no longer than it does.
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
  // With bit rate matching on, an encoder's output has to hit the rate exactly and its sample size
  // is not looked at: 16000 bytes per second matches 128000 bits.
  if (mMatchBitrate && encoderOutput)
    return (unsigned long long)format.nAvgBytesPerSec * 8 == mBitrate;
  // Compressed types without a resolution of their own are not held to one.
  return (mBitsPerSample != 8 && mBitsPerSample != 16) || format.wBitsPerSample == 0 ||
         format.wBitsPerSample == mBitsPerSample;
}

AM_MEDIA_TYPE* CAudioWriterFilters::FindWantedFormat(CFilterPin* pin, bool encoderOutput)
{
  if (mUseOriginal || !pin || !pin->GetPin())
    return nullptr;
  AM_MEDIA_TYPE* wanted = nullptr;
  unsigned long long distance = 0;
  // The factor is k + 1 but the limit is tested on k, so the last rate tried can lie above it. For
  // 22050 the rates are 22050, 44100, 66150, 88200 and 110250; for 8000 the twelve multiples end
  // at 96000. A lower multiple with a match wins over the higher ones.
  for (int k = 0; !wanted && k < kRateMultiples && k * mSampleRate <= kHighestRate; ++k)
    pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
      const WAVEFORMATEX* format = WaveFormat(type);
      if (!format || !Matches(*format, (k + 1) * mSampleRate, encoderOutput))
        return false;
      if (!encoderOutput) {
        wanted = CreateMediaType(&type);
        return true;
      }
      long long written = (long long)format->nAvgBytesPerSec * 8;
      unsigned long long away = (unsigned long long)std::llabs(written - (long long)mBitrate);
      // Wanting 128000 with 64000 and 160000 on offer gives distances of 64000 and 32000, so
      // 160000 is kept. On a tie the earlier type stays, and an exact hit ends the visit.
      if (!wanted || away < distance) {
        if (wanted)
          DeleteMediaType(wanted);
        wanted = CreateMediaType(&type);
        distance = away;
      }
      return distance == 0;
    });
  return wanted;
}

AM_MEDIA_TYPE* CAudioWriterFilters::FindEncoderInput(CFilterPin* pin)
{
  CAudioEncoderFilter* encoder = GetAudioEncoder();
  IPin* input = encoder ? encoder->GetInputPin()->GetPin() : nullptr;
  if (!input || !pin || !pin->GetPin())
    return nullptr;
  AM_MEDIA_TYPE* taken = nullptr;
  pin->VisitOfferedTypes([&](const AM_MEDIA_TYPE& type) {
    const WAVEFORMATEX* format = WaveFormat(type);
    if (!format || input->QueryAccept(&type) != S_OK)
      return false;
    bool wanted = format->nSamplesPerSec == mSampleRate && format->nChannels == mChannelCount;
    // The first type the encoder accepts is held as a fallback. One that also has the wanted rate
    // and channels replaces it and ends the visit.
    if (!taken || wanted) {
      if (taken)
        DeleteMediaType(taken);
      taken = CreateMediaType(&type);
    }
    return wanted;
  });
  return taken;
}

bool CAudioWriterFilters::ConnectWanted(CFilterPin* output, CFilterPin* input, bool encoderOutput)
{
  AM_MEDIA_TYPE* wanted = FindWantedFormat(output, encoderOutput);
  // Without a match the encoder would otherwise settle on a format nobody asked for. A plain pin
  // may still connect in any type, since a null type leaves the choice to the two pins.
  if (!wanted && encoderOutput && !mUseOriginal)
    return false;
  bool connected = output->Connect(input, wanted);
  if (wanted)
    DeleteMediaType(wanted);
  return connected;
}

bool CAudioWriterFilters::ConnectEncoderInput(CFilterPin* pin, CFilterPin* encoderInput)
{
  // When no offered type is accepted, the connection is still tried without a fixed type.
  AM_MEDIA_TYPE* taken = FindEncoderInput(pin);
  bool connected = pin->Connect(encoderInput, taken);
  if (taken)
    DeleteMediaType(taken);
  return connected;
}

CFilterPin* CAudioWriterFilters::ConvertAudio(CFilterPin* pin)
{
  if (!pin)
    return nullptr;
  // With an encoder the wanted format is the encoder's to make; the pin needs only to
  // offer PCM the encoder takes.
  AM_MEDIA_TYPE* usable = GetAudioEncoder() ? FindEncoderInput(pin) : FindWantedFormat(pin, false);
  // The type found only proves that the pin will do. It is freed here, and the connecting step
  // searches again for itself.
  if (usable) {
    DeleteMediaType(usable);
    return pin;
  }
  // Takes out a converter left from an earlier attempt, so that Create starts afresh.
  mAudioConverter->Release();
  if (mAudioConverter->Create() && pin->Connect(mAudioConverter->GetInputPin(), nullptr))
    return mAudioConverter->GetOutputPin();
  // A converter that does not take the pin leaves the graph again.
  mAudioConverter->Release();
  // The caller gets its own pin back, and the connection that follows decides whether it can be
  // used.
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
    if (!ConnectEncoderInput(pin, encoder->GetInputPin()))
      return false;
    // An encoder without a multiplexer is complete at this point; ConnectWriter later joins its
    // output to the sink. With neither of the two there is nothing to connect to and the result is
    // false.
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
  // Keeping the original is a preference, not a condition: if the direct route fails, the second
  // attempt may still convert the sound.
  bool connected = mUseOriginal && ConnectAudio(audio);
  if (!connected)
    connected = ConnectAudio(PrepareAudio(audio));
  return connected && ConnectWriter();
}
