/*
 * Turns samples from the connected inputs into AVI bytes and hands them to the output pin as
 * samples whose times are byte positions. OpenWriter builds the libavformat context with one
 * stream for each connected input, the first Write puts out the header, and when the last of these
 * inputs ends, EndOfStream completes the file through FinishWriter. libavformat calls back into
 * WriteBytes and SeekBytes, which share m_BytePosition and m_ByteSize, so it can return to earlier
 * parts of the file. Write and EndOfStream take m_WriteLock, because inputs may be fed from
 * different threads.
 */
#include "CAviMuxFilter.h"

#include "CStreamTransformFilter.h"
#include "LayerFilterFactory.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <string>

namespace {

constexpr int kIoBufferSize = 65536;
constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
constexpr AVRational kReferenceTime = {1, int(kUnitsPerSecond)};

AVCodecID RiffCodec(const AVCodecTag* table, unsigned int tag)
{
  // av_codec_get_id takes a list of tables that ends with a null pointer.
  const AVCodecTag* const tables[] = {table, nullptr};
  return av_codec_get_id(tables, tag);
}

// Tells libavformat's AVI writer that the rows of raw frames run from the bottom up.
constexpr uint8_t kBottomUp[] = "BottomUp";
constexpr DWORD kMpeg1LowestRate = 32000;
constexpr int kMpeg1FrameSamples = 1152;
constexpr int kMpeg2FrameSamples = 576;

bool SetExtradata(AVCodecParameters* parameters, const BYTE* data, int size)
{
  av_freep(&parameters->extradata);
  // The zeroed padding is there for libav readers that run past the end; extradata_size leaves it
  // out. The block must come from av_malloc's family, since the parameters' owner frees it with
  // libav's functions.
  parameters->extradata = static_cast<uint8_t*>(av_mallocz(size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!parameters->extradata)
    return false;
  memcpy(parameters->extradata, data, size_t(size));
  parameters->extradata_size = size;
  return true;
}

// Bytes of one row of an RGB frame, when the type is one whose rows run from the top down.
LONG TopDownRgbStride(const AM_MEDIA_TYPE* type)
{
  const BITMAPINFOHEADER* header = VideoBitmapHeader(type);
  // A negative height marks rows that run from the top down. Compressions 0 and 3 are BI_RGB and
  // BI_BITFIELDS; for any other the result is 0, and Write copies the frame unchanged.
  if (!header || header->biHeight >= 0 || (header->biCompression != 0 && header->biCompression != 3))
    return 0;
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which round up to 4 units, or 16
  // bytes.
  return ((header->biWidth * header->biBitCount + 31) / 32) * 4;
}

// Wave PCM is unsigned at 8 bits and signed little-endian above that, so the width alone picks the
// codec. Any other width gives AV_CODEC_ID_NONE, which makes DescribeStream refuse the type.
AVCodecID PcmCodec(WORD bits)
{
  switch (bits) {
  case 8:
    return AV_CODEC_ID_PCM_U8;
  case 16:
    return AV_CODEC_ID_PCM_S16LE;
  case 24:
    return AV_CODEC_ID_PCM_S24LE;
  case 32:
    return AV_CODEC_ID_PCM_S32LE;
  }
  return AV_CODEC_ID_NONE;
}

// Fills the stream's parameters from a media type; false for a type the AVI writer cannot
// store. The time base is that of the stream's samples.
bool DescribeStream(const AM_MEDIA_TYPE* type, AVCodecParameters* parameters, AVRational* timeBase)
{
  // CheckMediaType runs this on throwaway parameters and OpenWriter on the real stream, so a type
  // is judged by the same rules at connection and at the start of writing.
  if (const BITMAPINFOHEADER* header = VideoBitmapHeader(type)) {
    if (header->biWidth <= 0 || header->biHeight == 0)
      return false;
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->width = header->biWidth;
    parameters->height = std::abs(header->biHeight);
    if (header->biCompression == 0 || header->biCompression == 3) {
      // RGB frames are stored bottom-up with a positive height, as players read them.
      parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
      parameters->bits_per_coded_sample = header->biBitCount;
      // The size takes in the closing zero, which is part of the marker.
      if (!SetExtradata(parameters, kBottomUp, sizeof kBottomUp))
        return false;
    } else {
      parameters->codec_tag = header->biCompression;
      parameters->codec_id = RiffCodec(avformat_get_riff_video_tags(), header->biCompression);
      parameters->bits_per_coded_sample = header->biBitCount;
      // A palettised codec's palette follows the bitmap header into the stream format.
      ULONG headerEnd = ULONG(reinterpret_cast<const BYTE*>(header) - type->pbFormat) + header->biSize;
      // Only depths up to 8 bits carry a palette, and biClrUsed has to state its length: 256
      // colours make 1024 bytes, while 0 leaves the stream without extradata.
      ULONG paletteBytes = header->biBitCount <= 8 ? header->biClrUsed * ULONG(sizeof(RGBQUAD)) : 0;
      if (paletteBytes) {
        if (type->cbFormat < headerEnd + paletteBytes ||
            !SetExtradata(parameters, type->pbFormat + headerEnd, int(paletteBytes)))
          return false;
        parameters->format = AV_PIX_FMT_PAL8;
      }
    }
    // A type without a frame time is taken as 25 frames a second.
    REFERENCE_TIME frame = VideoFrameTime(type) > 0 ? VideoFrameTime(type) : kUnitsPerSecond / 25;
    // The time base is the length of one frame, so timestamps count frames: 400000 over 10000000
    // reduces to 1/25.
    av_reduce(&timeBase->num, &timeBase->den, frame, kUnitsPerSecond, INT32_MAX);
    return parameters->codec_id != AV_CODEC_ID_NONE;
  }
  if (type->majortype != MEDIATYPE_Audio || type->formattype != FORMAT_WaveFormatEx || !type->pbFormat ||
      type->cbFormat < sizeof(WAVEFORMATEX))
    return false;
  WAVEFORMATEX wave;
  memcpy(&wave, type->pbFormat, sizeof wave);
  // The format block must also hold the cbSize extra bytes, which are copied further down.
  if (wave.nChannels == 0 || wave.nSamplesPerSec == 0 || wave.nBlockAlign == 0 ||
      type->cbFormat < sizeof(WAVEFORMATEX) + wave.cbSize)
    return false;
  parameters->codec_type = AVMEDIA_TYPE_AUDIO;
  parameters->codec_tag = wave.wFormatTag;
  parameters->codec_id = wave.wFormatTag == WAVE_FORMAT_PCM ? PcmCodec(wave.wBitsPerSample)
                                                             : RiffCodec(avformat_get_riff_audio_tags(), wave.wFormatTag);
  parameters->sample_rate = int(wave.nSamplesPerSec);
  av_channel_layout_default(&parameters->ch_layout, wave.nChannels);
  parameters->block_align = wave.nBlockAlign;
  parameters->bit_rate = int64_t(wave.nAvgBytesPerSec) * 8;
  parameters->bits_per_coded_sample = wave.wBitsPerSample;
  if (wave.cbSize && !SetExtradata(parameters, type->pbFormat + sizeof(WAVEFORMATEX), wave.cbSize))
    return false;
  if (parameters->codec_id == AV_CODEC_ID_MP3) {
    // One chunk a frame, timed in frames: the header then says sample size 0, scale the
    // frame's samples and rate the sample rate.
    parameters->frame_size = wave.nSamplesPerSec < kMpeg1LowestRate ? kMpeg2FrameSamples : kMpeg1FrameSamples;
    parameters->block_align = 0;
  }
  *timeBase = AVRational{1, int(wave.nSamplesPerSec)};
  return parameters->codec_id != AV_CODEC_ID_NONE;
}

std::u16string InputName(int number)
{
  // Numbers are padded to two digits: 3 gives "Input 03" and 12 gives "Input 12". All characters
  // are ASCII, so each one widens to UTF-16 by itself.
  std::string text = "Input 0" + std::to_string(number);
  if (number >= 10)
    text = "Input " + std::to_string(number);
  return std::u16string(text.begin(), text.end());
}

} // namespace

CAviMuxInput::CAviMuxInput(CAviMuxFilter* filter, HRESULT* result, LPCWSTR name)
    : CBaseInputPin(NAME("AVI Mux input"), filter, &filter->m_Lock, result, name), m_pMux(filter)
{
}

HRESULT CAviMuxInput::CheckMediaType(const CMediaType* type)
{
  AVCodecParameters* parameters = avcodec_parameters_alloc();
  AVRational timeBase = {0, 1};
  bool known = parameters && DescribeStream(type, parameters, &timeBase);
  avcodec_parameters_free(&parameters);
  return known ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAviMuxInput::CompleteConnect(IPin* receivePin)
{
  HRESULT result = CBaseInputPin::CompleteConnect(receivePin);
  // A pin that has just been connected may have been the last free one, so the filter gets the
  // chance to add another.
  if (SUCCEEDED(result))
    m_pMux->InputConnected();
  return result;
}

STDMETHODIMP CAviMuxInput::Receive(IMediaSample* sample)
{
  // The base class decides whether the sample may be taken. A result such as S_FALSE during a
  // flush goes back to the sender with nothing written.
  HRESULT result = CBaseInputPin::Receive(sample);
  return result == S_OK ? m_pMux->Write(this, sample) : result;
}

STDMETHODIMP CAviMuxInput::EndOfStream()
{
  HRESULT result = CheckStreaming();
  return result == S_OK ? m_pMux->EndOfStream(this) : result;
}

CAviMuxOutput::CAviMuxOutput(CAviMuxFilter* filter, HRESULT* result)
    : CBaseOutputPin(NAME("AVI Mux output"), filter, &filter->m_Lock, result, u"AVI Out")
{
}

HRESULT CAviMuxOutput::CheckMediaType(const CMediaType* type)
{
  // A stream type that names no subtype passes too, though GetMediaType offers only the AVI one.
  return type->majortype == MEDIATYPE_Stream && (type->subtype == MEDIASUBTYPE_Avi || type->subtype == GUID_NULL)
           ? S_OK
           : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAviMuxOutput::GetMediaType(int position, CMediaType* type)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Stream);
  type->SetSubtype(&MEDIASUBTYPE_Avi);
  return S_OK;
}

HRESULT CAviMuxOutput::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  ALLOCATOR_PROPERTIES wanted = *request;
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, 4);
  wanted.cbBuffer = std::max<LONG>(wanted.cbBuffer, kIoBufferSize);
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  ALLOCATOR_PROPERTIES actual = {};
  HRESULT result = allocator->SetProperties(&wanted, &actual);
  // WriteBytes has to fit each block from libavformat into one sample, so an allocator that grants
  // less than kIoBufferSize is of no use.
  return FAILED(result) ? result : (actual.cbBuffer < kIoBufferSize ? E_FAIL : S_OK);
}

CAviMuxFilter::CAviMuxFilter(LPUNKNOWN outer) : CMuxingFilter(NAME("AVI Mux"), outer, CLSID_AviDest)
{
  HRESULT result = S_OK;
  m_pOutput = std::make_unique<CAviMuxOutput>(this, &result);
  m_Inputs.push_back(std::make_unique<CAviMuxInput>(this, &result, InputName(1).c_str()));
}

CAviMuxFilter::~CAviMuxFilter()
{
  CloseWriter();
}

HRESULT CAviMuxFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CAviMuxFilter>(outer, iid, object);
}

STDMETHODIMP CAviMuxFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IConfigInterleaving)
    return GetInterface(static_cast<IConfigInterleaving*>(this), object);
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CMuxingFilter::NonDelegatingQueryInterface(iid, object);
}

int CAviMuxFilter::GetPinCount()
{
  CAutoLock lock(&m_Lock);
  return int(m_Inputs.size()) + 1;
}

CBasePin* CAviMuxFilter::GetPin(int index)
{
  CAutoLock lock(&m_Lock);
  // The output is pin 0 and the inputs follow from 1, so input n sits at index n - 1 of m_Inputs.
  if (index == 0)
    return m_pOutput.get();
  if (index < 1 || index > int(m_Inputs.size()))
    return nullptr;
  return m_Inputs[size_t(index - 1)].get();
}

void CAviMuxFilter::InputConnected()
{
  CAutoLock lock(&m_Lock);
  // A new input is added only when none is free: connecting Input 01 brings Input 02, until there
  // are kMaxInputs.
  for (const auto& input : m_Inputs)
    if (!input->IsConnected())
      return;
  if (int(m_Inputs.size()) >= kMaxInputs)
    return;
  HRESULT result = S_OK;
  m_Inputs.push_back(std::make_unique<CAviMuxInput>(this, &result, InputName(int(m_Inputs.size()) + 1).c_str()));
  // Tells pin enumerators that the list they hold is out of date.
  IncrementPinVersion();
}

HRESULT CAviMuxFilter::OpenWriter()
{
  // Whatever an earlier run left open is dropped first, so positions, flags and streams all start
  // afresh.
  CloseWriter();
  m_bFailed = false;
  m_bHeaderWritten = false;
  m_BytePosition = 0;
  m_ByteSize = 0;
  ResetWritten();
  if (!m_pOutput->IsConnected())
    return VFW_E_NOT_CONNECTED;
  if (avformat_alloc_output_context2(&m_pFormat, nullptr, "avi", nullptr) < 0)
    return E_OUTOFMEMORY;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  // The context writes but does not read, hence the null read callback. Its opaque pointer is this
  // filter, which the static callbacks cast back.
  m_pFormat->pb = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, WriteBytes, SeekBytes) : nullptr;
  if (!m_pFormat->pb) {
    // No context took the buffer over, so CloseWriter would not find it; av_free accepts null as
    // well.
    av_free(buffer);
    CloseWriter();
    return E_OUTOFMEMORY;
  }
  // The AVI writer goes back to fill in sizes and counts that it knows only at the end.
  m_pFormat->pb->seekable = AVIO_SEEKABLE_NORMAL;
  bool any = false;
  for (const auto& input : m_Inputs) {
    // Reset for unconnected inputs too, so none keeps a stream or an end mark from an earlier run.
    input->m_bEnded = false;
    input->m_pStream = nullptr;
    // No value yet, so the first sound sample keeps its own time in Write.
    input->m_NextDts = AV_NOPTS_VALUE;
    if (!input->IsConnected())
      continue;
    AVStream* stream = avformat_new_stream(m_pFormat, nullptr);
    if (!stream || !DescribeStream(&input->CurrentMediaType(), stream->codecpar, &stream->time_base)) {
      CloseWriter();
      return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // The rate is the inverse of the frame length: 1/25 becomes 25/1.
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
      stream->avg_frame_rate = av_inv_q(stream->time_base);
    input->m_pStream = stream;
    any = true;
  }
  if (!any) {
    CloseWriter();
    return VFW_E_NOT_CONNECTED;
  }
  return S_OK;
}

HRESULT CAviMuxFilter::WriteHeader()
{
  // The header is tried once. The flag is set even on failure, and m_bFailed then makes each later
  // call fail until OpenWriter clears it; a failed Write sets it too, so FinishWriter adds no
  // trailer after one.
  if (!m_bHeaderWritten && avformat_write_header(m_pFormat, nullptr) < 0)
    m_bFailed = true;
  m_bHeaderWritten = true;
  return m_bFailed ? E_FAIL : S_OK;
}

void CAviMuxFilter::CloseWriter()
{
  if (!m_pFormat)
    return;
  if (m_pFormat->pb) {
    // avio_context_free does not release the buffer, and libavformat may have replaced the one
    // first given, so it is freed through the context's current pointer.
    av_freep(&m_pFormat->pb->buffer);
    avio_context_free(&m_pFormat->pb);
  }
  avformat_free_context(m_pFormat);
  m_pFormat = nullptr;
  // The streams belonged to the context just freed, so these pointers would dangle.
  for (const auto& input : m_Inputs)
    input->m_pStream = nullptr;
}

HRESULT CAviMuxFilter::Write(CAviMuxInput* input, IMediaSample* sample)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  if (FAILED(sample->GetTime(&start, &end)))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  CAutoLock write(&m_WriteLock);
  if (!m_pFormat || !input->m_pStream || input->m_bEnded)
    return VFW_E_WRONG_STATE;
  // Must come before the timestamps are worked out, because avformat_write_header may change a
  // stream's time base.
  if (FAILED(WriteHeader()))
    return E_FAIL;
  AVPacket* packet = av_packet_alloc();
  if (!packet)
    return E_OUTOFMEMORY;
  LONG length = sample->GetActualDataLength();
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // A zero-length sample skips this block, and its empty packet is still written.
  if (length > 0 && av_new_packet(packet, length) == 0) {
    LONG stride = TopDownRgbStride(&input->CurrentMediaType());
    // The rows are copied in reverse: of three, row 0 of the packet takes row 2 of the sample.
    // Data that is not a whole number of rows is copied as it stands.
    if (stride > 0 && length % stride == 0)
      for (LONG row = 0, rows = length / stride; row < rows; ++row)
        memcpy(packet->data + size_t(row) * size_t(stride), data + size_t(rows - 1 - row) * size_t(stride),
               size_t(stride));
    else
      memcpy(packet->data, data, size_t(length));
  }
  AVStream* stream = input->m_pStream;
  packet->stream_index = stream->index;
  // With a time base of 1/25, a start of 810000 units is 2.025 frames and becomes 2.
  packet->pts = packet->dts = av_rescale_q_rnd(start, kReferenceTime, stream->time_base, AV_ROUND_NEAR_INF);
  // Sound is written in whole blocks; rounding must not put two blocks at one place.
  if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && input->m_NextDts != AV_NOPTS_VALUE)
    packet->pts = packet->dts = std::max(packet->dts, input->m_NextDts);
  // The lowest timestamp the next sound sample may have: after 1000, one that also rounds to 1000
  // goes out at 1001. Video keeps its own rounding.
  input->m_NextDts = packet->dts + 1;
  if (sample->IsSyncPoint() == S_OK || stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
    packet->flags |= AV_PKT_FLAG_KEY;
  // When av_new_packet fails, the packet's size stays 0 and differs from length, so that case ends
  // as a failed write.
  bool written = (length <= 0 || packet->size == length) && av_interleaved_write_frame(m_pFormat, packet) >= 0;
  av_packet_free(&packet);
  if (!written) {
    m_bFailed = true;
    NotifyEvent(EC_ERRORABORT, E_FAIL, 0);
    return E_FAIL;
  }
  Written(end);
  return S_OK;
}

HRESULT CAviMuxFilter::EndOfStream(CAviMuxInput* input)
{
  CAutoLock write(&m_WriteLock);
  // An input may report its end twice, or after the writer is closed; neither is an error.
  if (!m_pFormat || input->m_bEnded)
    return S_OK;
  input->m_bEnded = true;
  // Inputs without a stream are not waited for. The one that ends last goes on to finish the file.
  for (const auto& other : m_Inputs)
    if (other->m_pStream && !other->m_bEnded)
      return S_OK;
  HRESULT result = FinishWriter();
  if (FAILED(result)) {
    NotifyEvent(EC_ERRORABORT, result, 0);
    return result;
  }
  // Sent only after the trailer and the last buffered bytes have gone out, so nothing follows the
  // end of the stream.
  return m_pOutput->DeliverEndOfStream();
}

HRESULT CAviMuxFilter::FinishWriter()
{
  if (!m_pFormat)
    return S_OK;
  // If no sample ever came, the header is written here, since the trailer needs one before it.
  HRESULT result = WriteHeader();
  if (SUCCEEDED(result) && av_write_trailer(m_pFormat) < 0)
    result = E_FAIL;
  if (SUCCEEDED(result)) {
    avio_flush(m_pFormat->pb);
    // avio_flush returns nothing, so a failed delivery shows only in the context's error field.
    if (m_pFormat->pb->error < 0)
      result = E_FAIL;
  }
  // Closed whatever the result; a second call then finds no context and returns S_OK.
  CloseWriter();
  return result;
}

int CAviMuxFilter::WriteBytes(void* opaque, uint8_t* buffer, int size)
{
  auto* mux = static_cast<CAviMuxFilter*>(opaque);
  IMediaSample* sample = nullptr;
  if (FAILED(mux->m_pOutput->GetDeliveryBuffer(&sample, nullptr, nullptr, 0)))
    return AVERROR(EIO);
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // A block is never split over samples, so one larger than the sample's buffer counts as an I/O
  // error.
  if (size > sample->GetSize()) {
    sample->Release();
    return AVERROR(EIO);
  }
  memcpy(data, buffer, size_t(size));
  // The sample's times are byte offsets: 1000 bytes at position 65536 run from 65536 to 66536.
  REFERENCE_TIME start = mux->m_BytePosition;
  REFERENCE_TIME end = start + size;
  sample->SetTime(&start, &end);
  sample->SetActualDataLength(size);
  HRESULT result = mux->m_pOutput->Deliver(sample);
  sample->Release();
  if (result != S_OK)
    return AVERROR(EIO);
  // The position moves only after a successful delivery. The size keeps the furthest end reached,
  // so rewriting the header leaves it alone.
  mux->m_BytePosition = end;
  mux->m_ByteSize = std::max(mux->m_ByteSize, end);
  return size;
}

int64_t CAviMuxFilter::SeekBytes(void* opaque, int64_t offset, int whence)
{
  auto* mux = static_cast<CAviMuxFilter*>(opaque);
  // AVSEEK_FORCE is a flag that may be added to the origin, so it is masked off before the
  // comparison.
  switch (whence & ~AVSEEK_FORCE) {
  case AVSEEK_SIZE:
    // Asks for the size only, and leaves the position where it is.
    return mux->m_ByteSize;
  case SEEK_SET:
    mux->m_BytePosition = offset;
    break;
  case SEEK_CUR:
    mux->m_BytePosition += offset;
    break;
  case SEEK_END:
    mux->m_BytePosition = mux->m_ByteSize + offset;
    break;
  default:
    return AVERROR(EINVAL);
  }
  // Nothing is sent on a seek; the next WriteBytes stamps its sample with the new position.
  return mux->m_BytePosition;
}

STDMETHODIMP CAviMuxFilter::put_Mode(InterleavingMode mode)
{
  if (mode < INTERLEAVE_NONE || mode > INTERLEAVE_NONE_BUFFERED)
    return E_INVALIDARG;
  m_Mode = mode;
  return S_OK;
}

STDMETHODIMP CAviMuxFilter::get_Mode(InterleavingMode* mode)
{
  if (!mode)
    return E_POINTER;
  *mode = m_Mode;
  return S_OK;
}

STDMETHODIMP CAviMuxFilter::put_Interleaving(const REFERENCE_TIME* leaving, const REFERENCE_TIME* preroll)
{
  if (!leaving || !preroll)
    return E_POINTER;
  // Both values are checked before either is stored, so a refused call leaves the earlier pair
  // whole. A preroll of 0 is allowed, an interleaving of 0 is not.
  if (*leaving <= 0 || *preroll < 0)
    return E_INVALIDARG;
  m_Leaving = *leaving;
  m_Preroll = *preroll;
  return S_OK;
}

STDMETHODIMP CAviMuxFilter::get_Interleaving(REFERENCE_TIME* leaving, REFERENCE_TIME* preroll)
{
  if (!leaving || !preroll)
    return E_POINTER;
  *leaving = m_Leaving;
  *preroll = m_Preroll;
  return S_OK;
}
