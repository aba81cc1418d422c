/*
 * Wraps an audio stream into a WAV file, delivered as a byte stream whose sample times are byte
 * positions. Transform sends a header with empty sizes ahead of the first data, then appends each
 * sample's bytes and counts them in m_DataBytes. EndOfStreamReached pads the data and sends the
 * header again at position 0 with the final sizes, so the receiver must honour positions and be
 * able to overwrite. Stop does the same if the stream has not ended yet, and m_bFinished keeps it
 * from happening twice.
 */
#include "CWavMuxFilter.h"

#include "CAudioCompressorFilter.h"
#include "LayerFilterFactory.h"

#include <cstring>

namespace {

constexpr LONG kOutputBufferSize = 65536;
// A RIFF chunk size is 32 bits; longer data is written but its size is capped.
constexpr LONGLONG kLargestChunk = 0xFFFFFFF0LL;

// Four characters are written; the fifth element is the string's terminator.
void PutTag(std::vector<BYTE>& out, const char tag[5])
{
  for (int i = 0; i < 4; ++i)
    out.push_back(BYTE(tag[i]));
}

void PutDword(std::vector<BYTE>& out, LONGLONG value)
{
  // Little-endian, as RIFF requires: 1038 (0x40E) becomes 0E 04 00 00. A value of 5000000000 is
  // written as 0xFFFFFFF0 instead of wrapping round.
  DWORD clamped = DWORD(std::min(value, kLargestChunk));
  for (int i = 0; i < 4; ++i)
    out.push_back(BYTE(clamped >> (8 * i)));
}

} // namespace

CWavMuxFilter::CWavMuxFilter(LPUNKNOWN outer)
    : CStreamTransformFilter(NAME("WAV Multiplexer"), outer, CLSID_WavMultiplexer, u"Input", u"Output")
{
}

HRESULT CWavMuxFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CWavMuxFilter>(outer, iid, object);
}

STDMETHODIMP CWavMuxFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IPassTime)
    return GetInterface(static_cast<IPassTime*>(this), object);
  return CStreamTransformFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CWavMuxFilter::CheckInputType(const CMediaType* input)
{
  WAVEFORMATEX wave;
  // Header copies the format block byte by byte, so the block must hold all the bytes that its own
  // cbSize announces. For PCM cbSize is ignored.
  bool complete = CAudioCompressorFilter::WaveFormat(input, &wave) && wave.nBlockAlign > 0 &&
                  input->cbFormat >= sizeof(WAVEFORMATEX) + (wave.wFormatTag == WAVE_FORMAT_PCM ? 0 : wave.cbSize);
  return complete ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CWavMuxFilter::CheckTransform(const CMediaType*, const CMediaType* output)
{
  return output->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CWavMuxFilter::GetOutputType(int position, CMediaType* output)
{
  if (position > 0)
    return VFW_S_NO_MORE_ITEMS;
  output->InitMediaType();
  output->SetType(&MEDIATYPE_Stream);
  output->SetSubtype(&MEDIASUBTYPE_WAVE);
  return S_OK;
}

LONG CWavMuxFilter::GetOutputBufferSize()
{
  return kOutputBufferSize;
}

HRESULT CWavMuxFilter::StartStreaming()
{
  // Reset on each start, so a second run writes a complete file of its own.
  m_bHeaderSent = false;
  m_bFinished = false;
  m_DataBytes = 0;
  m_Passed = 0;
  return S_OK;
}

std::vector<BYTE> CWavMuxFilter::Header()
{
  WAVEFORMATEX wave;
  CAudioCompressorFilter::WaveFormat(&InputType(), &wave);
  // PCM is stored with the short record; other formats keep their codec data.
  DWORD formatSize = wave.wFormatTag == WAVE_FORMAT_PCM ? 16 : DWORD(sizeof(WAVEFORMATEX) + wave.cbSize);
  std::vector<BYTE> header;
  // RIFF chunks are padded to even length; the pad counts in the outer size but not in the data
  // chunk's. With PCM and 1001 data bytes the sizes are 4 + 8 + 16 + 8 + 1002 = 1038 and 1001. The
  // header's length is 44 bytes here and depends only on the format, so the final header fits
  // exactly over the first.
  LONGLONG padded = m_DataBytes + (m_DataBytes & 1);
  PutTag(header, "RIFF");
  PutDword(header, 4 + 8 + formatSize + 8 + padded);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  PutDword(header, formatSize);
  const BYTE* format = InputType().Format();
  for (DWORD i = 0; i < formatSize; ++i)
    header.push_back(format[i]);
  PutTag(header, "data");
  PutDword(header, m_DataBytes);
  return header;
}

HRESULT CWavMuxFilter::SendBytes(const BYTE* data, LONG length, LONGLONG position)
{
  // Data larger than one output buffer is split: 100000 bytes go out as 65536 and 34464, each part
  // stamped with its own byte range.
  for (LONG done = 0; done < length;) {
    LONG part = std::min(length - done, kOutputBufferSize);
    IMediaSample* sample = nullptr;
    HRESULT result = NewOutputSample(&sample, position + done, position + done + part, part);
    if (FAILED(result))
      return result;
    BYTE* out = nullptr;
    sample->GetPointer(&out);
    memcpy(out, data + done, size_t(part));
    result = DeliverOutput(sample);
    sample->Release();
    // Any result but S_OK ends the loop, including success codes such as S_FALSE, and is passed
    // up.
    if (result != S_OK)
      return result;
    done += part;
  }
  return S_OK;
}

HRESULT CWavMuxFilter::Transform(IMediaSample* input)
{
  // The final header is already out, so more data would make its sizes wrong.
  if (m_bFinished)
    return VFW_E_WRONG_STATE;
  std::vector<BYTE> header = Header();
  // The flag is set after delivery succeeds, so a header that failed is tried again with the next
  // sample.
  if (!m_bHeaderSent) {
    HRESULT result = SendBytes(header.data(), LONG(header.size()), 0);
    if (result != S_OK)
      return result;
    m_bHeaderSent = true;
  }
  BYTE* data = nullptr;
  input->GetPointer(&data);
  LONG length = input->GetActualDataLength();
  HRESULT result = SendBytes(data, length, LONGLONG(header.size()) + m_DataBytes);
  if (result != S_OK)
    return result;
  // Counted after delivery, as this total is both the next write position and the size in the
  // final header.
  m_DataBytes += length;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  // Keeps the latest end time, so samples without times or out of order do not move it back.
  if (SUCCEEDED(input->GetTime(&start, &end)) && end > m_Passed)
    m_Passed = end;
  return S_OK;
}

HRESULT CWavMuxFilter::EndOfStreamReached()
{
  if (m_bFinished)
    return S_OK;
  m_bFinished = true;
  std::vector<BYTE> header = Header();
  // The pad byte goes right after the data and is not added to m_DataBytes. A run without any data
  // still gets its header, with a data size of 0.
  if (m_DataBytes & 1) {
    const BYTE pad = 0;
    SendBytes(&pad, 1, LONGLONG(header.size()) + m_DataBytes);
  }
  return SendBytes(header.data(), LONG(header.size()), 0);
}

STDMETHODIMP CWavMuxFilter::Stop()
{
  HRESULT finished = S_OK;
  {
    // The header's sizes are written while the output still takes samples; a sample
    // being transformed is delivered first, and those after it are refused.
    CAutoLock lock(&m_FilterLock);
    // Skipped when already stopped or when a pin is unconnected, as there is no stream to finish
    // then.
    if (m_State != State_Stopped && IsInputConnected() && m_pOutput->IsConnected()) {
      CAutoLock receive(&m_ReceiveLock);
      finished = EndOfStreamReached();
    }
  }
  // A failure of the base class's Stop takes precedence; otherwise the result of writing the
  // header is returned.
  HRESULT result = CStreamTransformFilter::Stop();
  return FAILED(result) ? result : finished;
}

// Converts the latest input end time from 100 nanosecond units: 25000000 gives 2.5 seconds.
STDMETHODIMP CWavMuxFilter::GetPassTime(double* seconds)
{
  if (!seconds)
    return E_POINTER;
  *seconds = double(m_Passed) / 10000000.0;
  return S_OK;
}
