/*
 * Decodes compressed video or sound behind the IMediaObject interface, with a CMediaDecoder doing
 * the work. The input type must be set first, because it opens the decoder and the decoder
 * determines the single output type; the output type must then be accepted before data is taken.
 * ProcessInput turns a buffer into a packet, sends it and queues the resulting frames in
 * m_Outputs, and ProcessOutput empties that queue. No further input is accepted until the queue is
 * empty. The types, the decoder and the queue are shared state guarded by m_Lock.
 */
#include "CDmoDecoder.h"

#include "CStreamTransformFilter.h"
#include "CSystemDeviceEnum.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// REFERENCE_TIME counts units of 100 nanoseconds, so with this time base timestamps pass between
// packets and samples without conversion.
constexpr AVRational kMediaTime = {1, 10000000};
// CheckInput applies this bound to the width and to the height of either sign, which also keeps
// the negation of the height in OpenDecoder within range.
constexpr LONG kLargestSide = 16384;
constexpr WORD kMostChannels = 8;

// The subtype whose first field is the tag: {tag-0000-0010-8000-00AA00389B71}.
GUID TagSubtype(DWORD tag)
{
  // Tag 0x161, for example, gives {00000161-0000-0010-8000-00AA00389B71}.
  return {tag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// The bytes that follow a format's header: the codec's own setup data.
struct SCodecData {
  const BYTE* bytes = nullptr;
  size_t length = 0;
};

// Returns the sound format, or NULL unless the block holds both the header and the cbSize bytes it
// announces. The size test comes first because the later subtraction is unsigned and would wrap on
// a short block. With the 18-byte header and cbFormat 28, cbSize may be at most 10.
const WAVEFORMATEX* InputWave(const AM_MEDIA_TYPE* type)
{
  if (type->majortype != MEDIATYPE_Audio || type->formattype != FORMAT_WaveFormatEx || !type->pbFormat ||
      type->cbFormat < sizeof(WAVEFORMATEX))
    return nullptr;
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
  return wave->cbSize <= type->cbFormat - sizeof(WAVEFORMATEX) ? wave : nullptr;
}

// Needs a type that CheckInput has accepted, since the header pointer is used without a test. With
// the 40-byte header, biSize 44 means 4 bytes of data, while biSize 40 followed by 10 bytes means
// all 10. The result is capped at what the format block really holds.
SCodecData VideoCodecData(const AM_MEDIA_TYPE* type)
{
  const BITMAPINFOHEADER* header = VideoBitmapHeader(type);
  size_t headerEnd = size_t(reinterpret_cast<const BYTE*>(header + 1) - type->pbFormat);
  size_t tail = type->cbFormat - headerEnd;
  // The header's own size counts the data when it says so; else all that follows is data.
  size_t length = header->biSize > sizeof(BITMAPINFOHEADER) ? header->biSize - sizeof(BITMAPINFOHEADER) : tail;
  return {type->pbFormat + headerEnd, std::min(length, tail)};
}

HRESULT CopyOut(const CMediaType& from, DMO_MEDIA_TYPE* to)
{
  if (!to)
    return E_POINTER;
  return CopyMediaType(to, &from);
}

} // namespace

// The entry is kept by reference, not copied, so it must outlive the object.
CDmoDecoder::CDmoDecoder(const SDmoEntry& entry, LPUNKNOWN outer)
    : CUnknown(NAME("Decoding media object"), outer), m_Entry(entry)
{
}

CDmoDecoder::~CDmoDecoder() = default;

HRESULT CDmoDecoder::Create(const SDmoEntry& entry, LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  // Aggregation is refused, and the caller's pointer is cleared first so that it does not hold a
  // stale value.
  if (outer) {
    if (object)
      *object = nullptr;
    return CLASS_E_NOAGGREGATION;
  }
  return QzHandOutObject(new (std::nothrow) CDmoDecoder(entry, nullptr), iid, object);
}

STDMETHODIMP CDmoDecoder::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMediaObject)
    return GetInterface(static_cast<IMediaObject*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CDmoDecoder::GetStreamCount(DWORD* inputStreams, DWORD* outputStreams)
{
  if (!inputStreams || !outputStreams)
    return E_POINTER;
  *inputStreams = *outputStreams = 1;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetInputStreamInfo(DWORD stream, DWORD* flags)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!flags)
    return E_POINTER;
  *flags = DMO_INPUT_STREAMF_WHOLE_SAMPLES | DMO_INPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetOutputStreamInfo(DWORD stream, DWORD* flags)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!flags)
    return E_POINTER;
  *flags = DMO_OUTPUT_STREAMF_WHOLE_SAMPLES | DMO_OUTPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER;
  // Video frames of one type all have the same size; the length of decoded sound can vary from
  // frame to frame, so the flag is left off for it.
  if (m_Entry.video)
    *flags |= DMO_OUTPUT_STREAMF_FIXED_SAMPLE_SIZE;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetInputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (index >= DWORD(m_Entry.compressionCount))
    return DMO_E_NO_MORE_ITEMS;
  // Without a type to fill in, the call only asks whether the index exists.
  if (!type)
    return S_OK;
  // A partial type: the format block comes from the stream.
  CMediaType proposed(m_Entry.video ? &MEDIATYPE_Video : &MEDIATYPE_Audio);
  GUID subtype = TagSubtype(m_Entry.compressions[index].tag);
  proposed.SetSubtype(&subtype);
  return CopyOut(proposed, type);
}

STDMETHODIMP CDmoDecoder::GetOutputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  // The output type is derived from the opened decoder, so there is none to offer before an input
  // type is set.
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Decoder.IsOpen())
    return DMO_E_TYPE_NOT_SET;
  if (index > 0)
    return DMO_E_NO_MORE_ITEMS;
  return type ? CopyOut(m_Decoder.Type(), type) : S_OK;
}

// Compares the subtype with the entry's tags, then checks the format block. OpenDecoder relies on
// this having passed: it uses the headers without testing them again. The result points into the
// entry's table and is not owned by the caller.
const SDmoCompression* CDmoDecoder::CheckInput(const AM_MEDIA_TYPE* type) const
{
  if (!type)
    return nullptr;
  const SDmoCompression* compression = nullptr;
  for (int i = 0; i < m_Entry.compressionCount && !compression; ++i)
    if (type->subtype == TagSubtype(m_Entry.compressions[i].tag))
      compression = &m_Entry.compressions[i];
  if (!compression)
    return nullptr;
  if (m_Entry.video) {
    const BITMAPINFOHEADER* header = VideoBitmapHeader(type);
    // A negative height marks a top-down picture and is allowed; zero is not.
    if (!header || header->biWidth <= 0 || header->biWidth > kLargestSide || header->biHeight == 0 ||
        header->biHeight < -kLargestSide || header->biHeight > kLargestSide)
      return nullptr;
    return compression;
  }
  const WAVEFORMATEX* wave = InputWave(type);
  if (!wave || wave->nChannels == 0 || wave->nChannels > kMostChannels || wave->nSamplesPerSec == 0 ||
      wave->nBlockAlign == 0)
    return nullptr;
  return compression;
}

// Builds libavcodec parameters from a type that CheckInput accepted and opens the given decoder
// with them. It changes no member itself, so SetInputType can use it on a throwaway decoder for a
// test as well as on m_Decoder.
HRESULT CDmoDecoder::OpenDecoder(const AM_MEDIA_TYPE* type, const SDmoCompression& compression,
                                 CMediaDecoder& decoder) const
{
  AVCodecParameters* parameters = avcodec_parameters_alloc();
  if (!parameters)
    return E_OUTOFMEMORY;
  parameters->codec_id = compression.codec;
  parameters->codec_tag = compression.tag;
  SCodecData data;
  REFERENCE_TIME frameTime = 0;
  if (m_Entry.video) {
    const BITMAPINFOHEADER* header = VideoBitmapHeader(type);
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->width = header->biWidth;
    // The codec gets the plain size, so a top-down height of -480 becomes 480.
    parameters->height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    frameTime = VideoFrameTime(type);
    data = VideoCodecData(type);
  } else {
    const WAVEFORMATEX* wave = InputWave(type);
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->sample_rate = int(wave->nSamplesPerSec);
    av_channel_layout_default(&parameters->ch_layout, wave->nChannels);
    parameters->block_align = wave->nBlockAlign;
    // The wave header counts bytes per second and libavcodec bits: 16000 becomes 128000.
    parameters->bit_rate = int64_t(wave->nAvgBytesPerSec) * 8;
    parameters->bits_per_coded_sample = wave->wBitsPerSample;
    data = {type->pbFormat + sizeof(WAVEFORMATEX), wave->cbSize};
  }
  HRESULT result = S_OK;
  if (data.length) {
    // libavcodec's bit readers may read past the end of the setup data, so it needs zeroed padding
    // behind it. The padding is not counted in extradata_size.
    parameters->extradata = static_cast<uint8_t*>(av_mallocz(data.length + AV_INPUT_BUFFER_PADDING_SIZE));
    if (parameters->extradata) {
      std::memcpy(parameters->extradata, data.bytes, data.length);
      parameters->extradata_size = int(data.length);
    } else {
      result = E_OUTOFMEMORY;
    }
  }
  if (SUCCEEDED(result))
    result = FAILED(decoder.Open(parameters, kMediaTime, frameTime)) ? DMO_E_TYPE_NOT_ACCEPTED : S_OK;
  // This frees the setup data along with the parameters, on the failure paths too.
  avcodec_parameters_free(&parameters);
  return result;
}

STDMETHODIMP CDmoDecoder::SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  std::lock_guard<std::mutex> lock(m_Lock);
  // Clearing comes before the type is looked at, so the type may be NULL here. Closing the decoder
  // also ends the output type, which cannot exist without it.
  if (flags & DMO_SET_TYPEF_CLEAR) {
    m_Decoder.Close();
    m_Outputs.clear();
    m_bOutputSet = false;
    return S_OK;
  }
  const SDmoCompression* compression = CheckInput(type);
  if (!compression)
    return DMO_E_TYPE_NOT_ACCEPTED;
  // The trial decoder is really opened, so a type whose setup data the codec rejects fails here
  // already, while the current decoder and queue stay untouched.
  if (flags & DMO_SET_TYPEF_TEST_ONLY) {
    CMediaDecoder trial;
    return OpenDecoder(type, *compression, trial);
  }
  HRESULT result = m_InputType.Set(*type);
  if (SUCCEEDED(result))
    result = OpenDecoder(type, *compression, m_Decoder);
  // A new input makes a new output type.
  m_Outputs.clear();
  // The caller has to call SetOutputType again after each change of input, even if the output
  // comes out the same.
  m_bOutputSet = false;
  m_NextTime = 0;
  return result;
}

STDMETHODIMP CDmoDecoder::SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  std::lock_guard<std::mutex> lock(m_Lock);
  if (flags & DMO_SET_TYPEF_CLEAR) {
    m_bOutputSet = false;
    return S_OK;
  }
  if (!type)
    return E_POINTER;
  if (!m_Decoder.IsOpen())
    return DMO_E_TYPE_NOT_SET;
  // The one type the output makes, with or without the sample size filled in.
  CMediaType offered = m_Decoder.Type();
  CMediaType asked(*type);
  // These three fields are taken from the offer, so that the comparison below judges only the rest
  // of the type, including its format block.
  asked.bFixedSizeSamples = offered.bFixedSizeSamples;
  asked.bTemporalCompression = offered.bTemporalCompression;
  asked.lSampleSize = offered.lSampleSize;
  if (asked != offered)
    return DMO_E_TYPE_NOT_ACCEPTED;
  if (flags & DMO_SET_TYPEF_TEST_ONLY)
    return S_OK;
  // The decoder's own type is stored rather than the caller's, so GetOutputCurrentType reports the
  // sample size filled in.
  m_OutputType = offered;
  m_bOutputSet = true;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  std::lock_guard<std::mutex> lock(m_Lock);
  // m_InputType keeps its old value after a clear, so the open decoder is what tells whether a
  // type is set.
  return m_Decoder.IsOpen() ? CopyOut(m_InputType, type) : DMO_E_TYPE_NOT_SET;
}

STDMETHODIMP CDmoDecoder::GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_bOutputSet ? CopyOut(m_OutputType, type) : DMO_E_TYPE_NOT_SET;
}

STDMETHODIMP CDmoDecoder::GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* lookahead, DWORD* alignment)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!size || !lookahead || !alignment)
    return E_POINTER;
  *size = *lookahead = 0;
  *alignment = 1;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!size || !alignment)
    return E_POINTER;
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_bOutputSet)
    return DMO_E_TYPE_NOT_SET;
  *size = DWORD(m_Decoder.SampleSize());
  *alignment = 1;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::GetInputMaxLatency(DWORD, REFERENCE_TIME*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CDmoDecoder::SetInputMaxLatency(DWORD, REFERENCE_TIME)
{
  return E_NOTIMPL;
}

// Drops the queued frames and the decoder's state but keeps both types, so decoding can go on
// without setting them again.
STDMETHODIMP CDmoDecoder::Flush()
{
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Outputs.clear();
  m_Decoder.Reset();
  return S_OK;
}

// The drained frames join the queue and have to be collected with ProcessOutput before
// ProcessInput accepts more.
STDMETHODIMP CDmoDecoder::Discontinuity(DWORD stream)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Decoder.IsOpen())
    return DMO_E_TYPE_NOT_SET;
  // The frames held back come out now; the decoder then takes a fresh stream.
  m_Decoder.Send(nullptr);
  HRESULT result = TakeFrames();
  m_Decoder.Reset();
  return result;
}

STDMETHODIMP CDmoDecoder::AllocateStreamingResources()
{
  std::lock_guard<std::mutex> lock(m_Lock);
  // There is nothing to allocate; this only confirms that both types are set.
  return m_Decoder.IsOpen() && m_bOutputSet ? S_OK : DMO_E_TYPE_NOT_SET;
}

STDMETHODIMP CDmoDecoder::FreeStreamingResources()
{
  // Flush takes m_Lock itself. The mutex is not recursive, so locking here as well would deadlock.
  return Flush();
}

STDMETHODIMP CDmoDecoder::GetInputStatus(DWORD stream, DWORD* flags)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!flags)
    return E_POINTER;
  std::lock_guard<std::mutex> lock(m_Lock);
  *flags = m_Outputs.empty() ? DMO_INPUT_STATUSF_ACCEPT_DATA : 0;
  return S_OK;
}

// The caller must hold m_Lock. Receive is repeated until it returns something other than S_OK; a
// success code such as S_FALSE means that no frame is left for now and counts as success.
HRESULT CDmoDecoder::TakeFrames()
{
  for (;;) {
    SOutput output;
    int64_t timestamp = AV_NOPTS_VALUE;
    HRESULT result = m_Decoder.Receive(output.data, &timestamp, &output.length);
    if (result != S_OK)
      return FAILED(result) ? result : S_OK;
    // Empty frames are not queued, because ProcessOutput treats a frame with no bytes left as an
    // error.
    if (output.data.empty())
      continue;
    // A frame without a timestamp starts where the last one ended: after one at 0 lasting 400000,
    // it starts at 400000.
    output.start = timestamp == AV_NOPTS_VALUE ? m_NextTime : timestamp;
    m_NextTime = output.start + output.length;
    m_Outputs.push_back(std::move(output));
  }
}

STDMETHODIMP CDmoDecoder::ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                       REFERENCE_TIME)
{
  if (stream != 0)
    return DMO_E_INVALIDSTREAMINDEX;
  if (!buffer)
    return E_POINTER;
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_Decoder.IsOpen() || !m_bOutputSet)
    return DMO_E_TYPE_NOT_SET;
  if (!m_Outputs.empty())
    return DMO_E_NOTACCEPTING;
  BYTE* bytes = nullptr;
  DWORD length = 0;
  if (FAILED(buffer->GetBufferAndLength(&bytes, &length)) || (!bytes && length))
    return E_POINTER;
  AVPacket* packet = av_packet_alloc();
  // av_packet_free accepts a pointer to NULL, so one exit serves both failures.
  if (!packet || av_new_packet(packet, int(length)) < 0) {
    av_packet_free(&packet);
    return E_OUTOFMEMORY;
  }
  if (length)
    std::memcpy(packet->data, bytes, length);
  // Without the time flag the timestamp argument means nothing, and TakeFrames then places a frame
  // that has no time after the one before it.
  packet->pts = flags & DMO_INPUT_DATA_BUFFERF_TIME ? timestamp : AV_NOPTS_VALUE;
  if (flags & DMO_INPUT_DATA_BUFFERF_SYNCPOINT)
    packet->flags |= AV_PKT_FLAG_KEY;
  HRESULT result = m_Decoder.Send(packet);
  av_packet_free(&packet);
  if (FAILED(result))
    return result;
  return TakeFrames();
}

STDMETHODIMP CDmoDecoder::ProcessOutput(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers, DWORD* status)
{
  if (!buffers || !status)
    return E_POINTER;
  if (count != 1)
    return E_INVALIDARG;
  *status = 0;
  DMO_OUTPUT_DATA_BUFFER& out = buffers[0];
  out.dwStatus = 0;
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_bOutputSet)
    return DMO_E_TYPE_NOT_SET;
  // S_FALSE tells the caller that more input is needed; it is not an error.
  if (m_Outputs.empty())
    return S_FALSE;
  if (!out.pBuffer) {
    if (!(flags & DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER))
      return E_POINTER;
    // Without a buffer and with the discard flag, the whole front frame is thrown away, including
    // what remains of one partly taken.
    m_Outputs.pop_front();
  } else {
    BYTE* bytes = nullptr;
    DWORD maxLength = 0;
    if (FAILED(out.pBuffer->GetBufferAndLength(&bytes, nullptr)) || FAILED(out.pBuffer->GetMaxLength(&maxLength)) ||
        !bytes)
      return E_POINTER;
    SOutput& front = m_Outputs.front();
    size_t left = front.data.size() - front.offset;
    size_t taken = std::min(left, size_t(maxLength));
    if (!m_Entry.video) {
      // Sound is cut only between whole blocks, so that no sample or channel is split: with blocks
      // of 4 bytes, a buffer of 1002 takes 1000.
      WORD block = reinterpret_cast<const WAVEFORMATEX*>(m_OutputType.Format())->nBlockAlign;
      taken -= taken % block;
    }
    // A buffer too small for a whole frame of video, or for one block of sound, takes nothing.
    if (taken == 0 || (m_Entry.video && taken < left))
      return E_INVALIDARG;
    std::memcpy(bytes, front.data.data() + front.offset, taken);
    out.pBuffer->SetLength(DWORD(taken));
    out.dwStatus = DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT | DMO_OUTPUT_DATA_BUFFERF_TIME |
                   DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH;
    // Sound that does not fit waits for the next buffer, timed from where it goes on.
    REFERENCE_TIME takenTime = left ? front.length * REFERENCE_TIME(taken) / REFERENCE_TIME(left) : front.length;
    out.rtTimestamp = front.start;
    out.rtTimelength = takenTime;
    front.offset += taken;
    front.start += takenTime;
    front.length -= takenTime;
    if (front.offset >= front.data.size())
      m_Outputs.pop_front();
  }
  // Either the rest of a split frame or further frames are waiting, and the caller should call
  // again before it sends more input.
  if (!m_Outputs.empty())
    out.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE;
  return S_OK;
}

STDMETHODIMP CDmoDecoder::Lock(LONG)
{
  // Nothing is held between calls, as the methods that touch shared state lock for themselves.
  return S_OK;
}
