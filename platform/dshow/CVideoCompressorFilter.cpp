/*
 * Turns timed, uncompressed video samples into compressed ones, using either the FFmpeg encoder or
 * the RLE8 encoder as the table entry says. Type negotiation comes first: the input type is
 * checked against the entry, and the output type and buffer size are derived from it.
 * StartStreaming then opens the encoder and sets up the converter, which Transform needs for each
 * sample that carries data. Such a sample is converted into the encoder's own frame, coded into
 * m_Packet and copied to an output sample. Quality and key frame rate are only stored by their
 * setters and reach the FFmpeg encoder at the next start.
 */
#include "CVideoCompressorFilter.h"

#include <cstring>

namespace {

// GetState and SetState copy this struct as raw bytes, so its layout is the format of the saved
// state. Changing a field makes states that applications have kept unreadable.
struct SCompressorState {
  DWORD tag;
  LONG keyFrameRate;
  double quality;
};
constexpr DWORD kStateTag = 'QzVc';

std::u16string Wide(const char* text)
{
  return std::u16string(text, text + strlen(text));
}

// Copies what fits, always terminated, and reports the full length including the terminator. With
// a buffer of 4 and the text "hello", it writes "hel" and a zero, and sets the length to 6. A null
// buffer just asks for the length.
HRESULT AnswerText(const std::u16string& text, LPWSTR buffer, int* length)
{
  if (!length)
    return S_OK;
  if (buffer && *length > 0) {
    size_t count = std::min(text.size(), size_t(*length - 1));
    text.copy(buffer, count);
    buffer[count] = 0;
  }
  *length = int(text.size() + 1);
  return S_OK;
}

} // namespace

// The entry is held by reference, so it must outlive the filter.
CVideoCompressorFilter::CVideoCompressorFilter(LPUNKNOWN outer, const SVideoCompressorEntry& entry)
    : CStreamTransformFilter(NAME("Video compressor"), outer, CLSID_AVICo, u"Input", u"Output"), m_Entry(entry)
{
}

STDMETHODIMP CVideoCompressorFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IAMVideoCompression)
    return GetInterface(static_cast<IAMVideoCompression*>(this), object);
  if (iid == IID_IAMVfwCompressDialogs)
    return GetInterface(static_cast<IAMVfwCompressDialogs*>(this), object);
  return CStreamTransformFilter::NonDelegatingQueryInterface(iid, object);
}

// The frame time must be positive because Transform divides by it. FindFormat has already refused
// a type without a bitmap header, so the header is used below without a check.
HRESULT CVideoCompressorFilter::CheckInputType(const CMediaType* input)
{
  const SDibFormat* format = CVideoFrameConverter::FindFormat(input);
  if (!format || VideoFrameTime(input) <= 0)
    return VFW_E_TYPE_NOT_ACCEPTED;
  bool taken = false;
  // The entry's input list ends with a null pointer.
  for (const GUID* const* subtype = m_Entry.inputs; *subtype; ++subtype)
    taken = taken || **subtype == *format->subtype;
  const BITMAPINFOHEADER* header = VideoBitmapHeader(input);
  LONG height = std::abs(header->biHeight);
  // A codec with a fixed width takes that width and one of two heights. The others take any size
  // that is even both ways. Heights are compared without their sign, which only tells the row
  // order.
  if (m_Entry.fixedWidth)
    taken = taken && header->biWidth == m_Entry.fixedWidth &&
            (height == m_Entry.fixedHeights[0] || height == m_Entry.fixedHeights[1]);
  else
    taken = taken && header->biWidth % 2 == 0 && height % 2 == 0;
  return taken ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVideoCompressorFilter::GetOutputType(int position, CMediaType* output)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  output->InitMediaType();
  output->SetType(&MEDIATYPE_Video);
  // Subtypes made from a four-character code differ only in Data1, so the YUY2 GUID serves as the
  // template for the codec's own.
  GUID subtype = MEDIASUBTYPE_YUY2;
  subtype.Data1 = m_Entry.fourcc;
  output->SetSubtype(&subtype);
  output->SetFormatType(&FORMAT_VideoInfo);
  // Each RLE8 frame stands alone, so only the other codecs are marked as having frames that depend
  // on earlier ones.
  output->SetTemporalCompression(!m_Entry.rle8);
  output->SetVariableSize();
  // Palettised frames carry their palette after the bitmap header.
  ULONG paletteBytes = m_Entry.rle8 ? ULONG(CRle8Encoder::kPaletteSize * sizeof(RGBQUAD)) : 0;
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(output->AllocFormatBuffer(sizeof(VIDEOINFOHEADER) + paletteBytes));
  if (!info)
    return E_OUTOFMEMORY;
  memset(info, 0, sizeof(VIDEOINFOHEADER) + paletteBytes);
  LONG height = std::abs(in->biHeight);
  info->rcSource = {0, 0, in->biWidth, height};
  info->rcTarget = info->rcSource;
  info->AvgTimePerFrame = VideoFrameTime(&InputType());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = in->biWidth;
  // The output height is positive whatever the row order of the input.
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = m_Entry.rle8 ? 8 : 24;
  info->bmiHeader.biCompression = m_Entry.fourcc;
  info->bmiHeader.biSizeImage = DWORD(GetOutputBufferSize());
  if (m_Entry.rle8) {
    info->bmiHeader.biClrUsed = CRle8Encoder::kPaletteSize;
    memcpy(reinterpret_cast<BYTE*>(info) + sizeof(VIDEOINFOHEADER), CRle8Encoder::Palette(), paletteBytes);
  }
  return S_OK;
}

// Only the codec and the picture size are compared. An input of 320 × -240 matches an output of
// 320 × 240, since GetOutputType drops the sign.
HRESULT CVideoCompressorFilter::CheckTransform(const CMediaType* input, const CMediaType* output)
{
  const BITMAPINFOHEADER* in = VideoBitmapHeader(input);
  const BITMAPINFOHEADER* out = VideoBitmapHeader(output);
  if (!in || !out || out->biCompression != m_Entry.fourcc || out->biWidth != in->biWidth ||
      std::abs(out->biHeight) != std::abs(in->biHeight))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

// Depends on the input type being set, and answers 0 before that. For 640 × 480 with an FFmpeg
// codec it gives 640 × 480 × 4 + 65536 = 1294336 bytes.
LONG CVideoCompressorFilter::GetOutputBufferSize()
{
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  if (!in)
    return 0;
  if (m_Entry.rle8)
    return CRle8Encoder::LargestFrame(in->biWidth, std::abs(in->biHeight));
  // Room for the worst frame a codec writes: four bytes a pixel and a margin.
  return in->biWidth * std::abs(in->biHeight) * 4 + 65536;
}

HRESULT CVideoCompressorFilter::StartStreaming()
{
  const BITMAPINFOHEADER* in = VideoBitmapHeader(&InputType());
  LONG height = std::abs(in->biHeight);
  // The encoder is opened before the converter is configured, because the pixel format to convert
  // to is asked of the opened encoder. Input and output sizes are equal, so the converter changes
  // the format and row order but does not scale.
  bool opened = m_Entry.rle8 ? m_Rle8.Open(in->biWidth, height)
                             : m_Encoder.Open(m_Entry.encoder, in->biWidth, height, VideoFrameTime(&InputType()),
                                              m_Quality, 0, int(m_KeyFrameRate));
  AVPixelFormat format = m_Entry.rle8 ? AV_PIX_FMT_BGR24 : m_Encoder.PixelFormat();
  if (!opened || !m_Converter.Configure(&InputType(), format, in->biWidth, height))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CVideoCompressorFilter::StopStreaming()
{
  m_Encoder.Close();
  m_Rle8.Close();
  return S_OK;
}

AVFrame* CVideoCompressorFilter::EncoderFrame()
{
  return m_Entry.rle8 ? m_Rle8.Frame() : m_Encoder.Frame();
}

// Both encoders leave their result in m_Packet, which the next frame overwrites. RLE8 frames are
// all reported as key frames.
bool CVideoCompressorFilter::EncodeFrame(int64_t number, bool* key)
{
  if (!m_Entry.rle8)
    return m_Encoder.Encode(number, &m_Packet, key);
  *key = true;
  return m_Rle8.Encode(&m_Packet);
}

HRESULT CVideoCompressorFilter::Transform(IMediaSample* input)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  if (FAILED(input->GetTime(&start, &end)))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  LONG length = input->GetActualDataLength();
  if (length > 0) {
    BYTE* data = nullptr;
    input->GetPointer(&data);
    AVFrame* frame = EncoderFrame();
    bool key = false;
    // Half a frame time is added so that the division rounds to the nearest frame number. At
    // 400000 units a frame, a start of 799999 gives 999999 / 400000 = 2, where plain division
    // would give 1.
    int64_t number = (start + VideoFrameTime(&InputType()) / 2) / VideoFrameTime(&InputType());
    // The converter writes straight into the encoder's frame, so the conversion has to come before
    // the encoding.
    if (!frame || !m_Converter.Convert(data, length, frame->data, frame->linesize) || !EncodeFrame(number, &key))
      return E_FAIL;
    IMediaSample* output = nullptr;
    // The output sample is requested only after encoding, when the packet's size is known.
    HRESULT result = NewOutputSample(&output, start, end, LONG(m_Packet.size()));
    if (FAILED(result))
      return result;
    BYTE* out = nullptr;
    output->GetPointer(&out);
    memcpy(out, m_Packet.data(), m_Packet.size());
    output->SetSyncPoint(key);
    result = DeliverOutput(output);
    output->Release();
    return result;
  }
  // A repeat: the frame before stands again, so nothing is encoded.
  IMediaSample* output = nullptr;
  HRESULT result = NewOutputSample(&output, start, end, 0);
  if (FAILED(result))
    return result;
  // A repeat needs the frame before it, so a reader cannot start decoding here.
  output->SetSyncPoint(FALSE);
  result = DeliverOutput(output);
  output->Release();
  return result;
}

// Zero selects the default of 15, so the stored rate is always positive, as SetState also demands.
STDMETHODIMP CVideoCompressorFilter::put_KeyFrameRate(long rate)
{
  if (rate < 0)
    return E_INVALIDARG;
  m_KeyFrameRate = rate ? rate : kDefaultKeyFrameRate;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::get_KeyFrameRate(long* rate)
{
  if (!rate)
    return E_POINTER;
  *rate = m_KeyFrameRate;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::put_PFramesPerKeyFrame(long)
{
  return E_NOTIMPL;
}

STDMETHODIMP CVideoCompressorFilter::get_PFramesPerKeyFrame(long*)
{
  return E_NOTIMPL;
}

// Values from 0 to 1 are kept as given. After a call with -1, get_Quality returns 0.75.
STDMETHODIMP CVideoCompressorFilter::put_Quality(double quality)
{
  // A negative quality asks for the codec's default.
  if (quality > 1)
    return E_INVALIDARG;
  m_Quality = quality < 0 ? kDefaultQuality : quality;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::get_Quality(double* quality)
{
  if (!quality)
    return E_POINTER;
  *quality = m_Quality;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::put_WindowSize(ULONGLONG)
{
  return E_NOTIMPL;
}

STDMETHODIMP CVideoCompressorFilter::get_WindowSize(ULONGLONG*)
{
  return E_NOTIMPL;
}

// Each answer is optional: a null pointer skips it. The text lengths are both input and output, as
// AnswerText uses them.
STDMETHODIMP CVideoCompressorFilter::GetInfo(LPWSTR version, int* versionLength, LPWSTR description,
                                            int* descriptionLength, long* defaultKeyFrameRate,
                                            long* defaultPFramesPerKey, double* defaultQuality, long* capabilities)
{
  AnswerText(Wide(LIBAVCODEC_IDENT), version, versionLength);
  AnswerText(Wide(m_Entry.friendlyName), description, descriptionLength);
  if (defaultKeyFrameRate)
    *defaultKeyFrameRate = kDefaultKeyFrameRate;
  if (defaultPFramesPerKey)
    *defaultPFramesPerKey = 0;
  if (defaultQuality)
    *defaultQuality = kDefaultQuality;
  if (capabilities)
    *capabilities = CompressionCaps_CanKeyFrame | (m_Entry.takesQuality ? CompressionCaps_CanQuality : 0);
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::OverrideKeyFrame(long)
{
  return E_NOTIMPL;
}

STDMETHODIMP CVideoCompressorFilter::OverrideFrameSize(long, long)
{
  return E_NOTIMPL;
}

// The two query codes ask whether a dialog exists, and S_FALSE answers no. A request to show one
// gets E_NOTIMPL.
STDMETHODIMP CVideoCompressorFilter::ShowDialog(int dialog, HWND)
{
  if (dialog == VfwCompressDialog_QueryConfig || dialog == VfwCompressDialog_QueryAbout)
    return S_FALSE;
  return E_NOTIMPL;
}

// Meant to be called twice: with a null state to learn the size, then with a buffer of at least
// that size. On success, size holds the bytes written.
STDMETHODIMP CVideoCompressorFilter::GetState(LPVOID state, int* size)
{
  if (!size)
    return E_POINTER;
  if (!state) {
    *size = sizeof(SCompressorState);
    return S_OK;
  }
  if (*size < int(sizeof(SCompressorState)))
    return E_INVALIDARG;
  SCompressorState saved = {kStateTag, LONG(m_KeyFrameRate), m_Quality};
  memcpy(state, &saved, sizeof saved);
  *size = sizeof saved;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::SetState(LPVOID state, int size)
{
  if (!state)
    return E_POINTER;
  SCompressorState saved;
  // The size must match exactly here, whereas GetState accepts a larger buffer.
  if (size != int(sizeof saved))
    return E_INVALIDARG;
  memcpy(&saved, state, sizeof saved);
  // The quality test is written as a negated range so that a NaN, which fails every comparison, is
  // refused too. Both members are set only after all checks, so a refused state leaves the
  // settings as they were.
  if (saved.tag != kStateTag || saved.keyFrameRate <= 0 || !(saved.quality >= 0 && saved.quality <= 1))
    return E_INVALIDARG;
  m_KeyFrameRate = saved.keyFrameRate;
  m_Quality = saved.quality;
  return S_OK;
}

STDMETHODIMP CVideoCompressorFilter::SendDriverMessage(int, long, long)
{
  return E_NOTIMPL;
}
