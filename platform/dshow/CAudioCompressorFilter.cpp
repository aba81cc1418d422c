/*
 * Feeds PCM samples to one FFmpeg encoder and sends each packet it yields downstream as a timed
 * sample. The table entry settles which output types are offered and which encoder runs.
 * StartStreaming opens the encoder from both connected types, so it has to succeed before
 * Transform, and StopStreaming closes it. Packets come back through a callback inside Transform or
 * EndOfStreamReached, where Deliver times them by their pts, not by the input sample's time.
 */
#include "CAudioCompressorFilter.h"

#include "CColorConverterFilter.h"
#include "dshow_writers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kOutputBufferSize = 65536;
constexpr double kUnitsPerSecond = 10000000;

} // namespace

CAudioCompressorFilter::CAudioCompressorFilter(LPUNKNOWN outer, const SAudioCompressorEntry& entry)
    : CStreamTransformFilter(NAME("ACM Wrapper"), outer, CLSID_ACMWrapper, u"Input", u"Output"), m_Entry(entry)
{
}

HRESULT CAudioCompressorFilter::CreateWrapper(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  IBaseFilter* filter = nullptr;
  HRESULT result = CCompressorTable::CreateAudioCompressor(CCompressorTable::Pcm(), &filter);
  if (FAILED(result))
    return result;
  // QueryInterface takes a reference of its own, so the Release after it leaves the caller's as
  // the only one, or destroys the filter when the interface is refused.
  result = filter->QueryInterface(iid, object);
  filter->Release();
  return result;
}

bool CAudioCompressorFilter::WaveFormat(const AM_MEDIA_TYPE* type, WAVEFORMATEX* wave)
{
  if (!type || type->majortype != MEDIATYPE_Audio || type->formattype != FORMAT_WaveFormatEx || !type->pbFormat ||
      type->cbFormat < sizeof(WAVEFORMATEX))
    return false;
  memcpy(wave, type->pbFormat, sizeof *wave);
  return wave->nChannels > 0 && wave->nSamplesPerSec > 0;
}

HRESULT CAudioCompressorFilter::CheckInputType(const CMediaType* input)
{
  WAVEFORMATEX wave;
  return WaveFormat(input, &wave) && CFfmpegAudioEncoder::TakesInput(wave) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioCompressorFilter::CheckTransform(const CMediaType*, const CMediaType* output)
{
  // The input plays no part here: an output passes if it equals one of the entry's listed types,
  // and the encoder is later opened with both formats.
  const std::vector<CMediaType>& types = CCompressorTable::AudioTypes(m_Entry);
  CMediaType wanted(*output);
  return std::find(types.begin(), types.end(), wanted) != types.end() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioCompressorFilter::GetOutputType(int position, CMediaType* output)
{
  const std::vector<CMediaType>& types = CCompressorTable::AudioTypes(m_Entry);
  if (position >= int(types.size()))
    return VFW_S_NO_MORE_ITEMS;
  return output->Set(types[size_t(position)]);
}

LONG CAudioCompressorFilter::GetOutputBufferSize()
{
  return kOutputBufferSize;
}

HRESULT CAudioCompressorFilter::StartStreaming()
{
  WAVEFORMATEX in;
  WAVEFORMATEX out;
  if (!WaveFormat(&InputType(), &in) || !WaveFormat(&OutputType(), &out))
    return VFW_E_TYPE_NOT_ACCEPTED;
  DWORD bitrate = CCompressorTable::EncoderBitrate(m_Entry, OutputType());
  if (!m_Encoder.Open(CCompressorTable::AudioEncoder(m_Entry, out.wBitsPerSample), out.nSamplesPerSec, out.nChannels,
                      bitrate, in.nSamplesPerSec, in.nChannels, in.wBitsPerSample))
    return VFW_E_TYPE_NOT_ACCEPTED;
  m_DeliverResult = S_OK;
  return S_OK;
}

HRESULT CAudioCompressorFilter::StopStreaming()
{
  m_Encoder.Close();
  return S_OK;
}

HRESULT CAudioCompressorFilter::Deliver(const AVPacket* packet)
{
  // A packet's pts counts samples at the encoder's rate: 1152 at 48000 Hz becomes 240000 units, or
  // 24 ms.
  double rate = m_Encoder.Context()->sample_rate;
  REFERENCE_TIME start = REFERENCE_TIME(double(packet->pts) * kUnitsPerSecond / rate);
  REFERENCE_TIME end = REFERENCE_TIME(double(packet->pts + std::max<int64_t>(packet->duration, 0)) * kUnitsPerSecond / rate);
  IMediaSample* output = nullptr;
  // A packet without a duration would end where it starts; the end is put at least one unit later.
  HRESULT result = NewOutputSample(&output, start, std::max(end, start + 1), packet->size);
  if (FAILED(result))
    return result;
  BYTE* data = nullptr;
  output->GetPointer(&data);
  memcpy(data, packet->data, size_t(packet->size));
  result = DeliverOutput(output);
  output->Release();
  return result;
}

HRESULT CAudioCompressorFilter::Transform(IMediaSample* input)
{
  BYTE* data = nullptr;
  input->GetPointer(&data);
  m_DeliverResult = S_OK;
  bool encoded = m_Encoder.Encode(data, input->GetActualDataLength(), [this](const AVPacket* packet) {
    // Encode reports only true or false, so the exact result is kept in the member. Anything but
    // S_OK, S_FALSE included, answers false to the encoder.
    m_DeliverResult = Deliver(packet);
    return m_DeliverResult == S_OK;
  });
  // Looked at before the encoder's own answer, so a refusal from downstream reaches the caller as
  // it was and not as E_FAIL.
  if (m_DeliverResult != S_OK)
    return m_DeliverResult;
  return encoded ? S_OK : E_FAIL;
}

HRESULT CAudioCompressorFilter::EndOfStreamReached()
{
  m_Encoder.Flush([this](const AVPacket* packet) { return Deliver(packet) == S_OK; });
  return S_OK;
}
