/*
 * Produces the pictures and the tone that the writer tests record. The base class runs a worker
 * thread for each stream: OnThreadCreate rewinds it, FillBuffer hands out one timed sample per
 * call, and once the data is used up FillBuffer answers with Finished. That either ends the stream
 * or, after Hold, keeps the thread waiting until it is told to stop. The factories at the end wrap
 * a stream in a filter and set Hold before anyone else sees it, and IsHolding lets the test's
 * thread watch for the wait.
 */
#include "WriterTestSources.h"

#include <cmath>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Reference times count units of 100 nanoseconds.
constexpr double kUnitsPerSecond = 10000000;
// Samples per channel in one buffer, a tenth of a second at 44100 Hz.
constexpr LONG kToneBlock = 4410;

} // namespace

void PaintSlide(const STestSlide& slide, LONG width, LONG height, std::vector<BYTE>* rgb24)
{
  // The rows are packed without padding. With an odd width the right colour gets the extra column:
  // a width of 5 has 2 left and 3 right.
  rgb24->resize(size_t(width) * height * 3);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      memcpy(rgb24->data() + (size_t(y) * width + x) * 3, x < width / 2 ? slide.left : slide.right, 3);
}

CWriterTestStream::CWriterTestStream(const TCHAR* name, HRESULT* result, CSource* filter, LPCWSTR pinName)
    : CSourceStream(name, result, filter, pinName)
{
}

HRESULT CWriterTestStream::OnThreadCreate()
{
  // Without this a second run would report holding from the start, left over from the run before.
  m_bHolding = false;
  return S_OK;
}

HRESULT CWriterTestStream::Finished()
{
  // S_FALSE from FillBuffer makes the base class send the end of the stream downstream.
  if (!m_bHolds)
    return S_FALSE;
  m_bHolding = true;
  // Pause and run are answered here; the stream ends once it is asked to stop, and the
  // filters downstream, stopped before it, refuse that end.
  Command command = CMD_PAUSE;
  for (;;) {
    // CheckRequest only looks at the request. Stop and exit stay pending for the base class, which
    // takes and answers them after this returns.
    if (CheckRequest(&command)) {
      if (command == CMD_STOP || command == CMD_EXIT)
        return S_FALSE;
      // The sender is blocked until Reply, so a request taken here has to be answered here.
      GetRequest();
      Reply(DWORD(command == CMD_PAUSE || command == CMD_RUN ? S_OK : E_UNEXPECTED));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

CSlideTestStream::CSlideTestStream(HRESULT* result, CSource* filter, LONG width, LONG height,
                                   std::vector<STestSlide> slides)
    : CWriterTestStream(NAME("Slides"), result, filter, u"Video"), m_Width(width), m_Height(height),
      m_Slides(std::move(slides))
{
}

HRESULT CSlideTestStream::GetMediaType(CMediaType* type)
{
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(&MEDIASUBTYPE_RGB32);
  type->SetFormatType(&FORMAT_VideoInfo);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = m_Width;
  // A positive height means bottom-up rows, and FillBuffer turns the picture over to suit.
  info->bmiHeader.biHeight = m_Height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 32;
  info->bmiHeader.biSizeImage = DWORD(m_Width * m_Height * 4);
  // 40 milliseconds, or 25 frames a second. It is a nominal figure: the samples carry the slides'
  // real lengths.
  info->AvgTimePerFrame = 400000;
  type->SetSampleSize(info->bmiHeader.biSizeImage);
  return S_OK;
}

HRESULT CSlideTestStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  request->cBuffers = 1;
  request->cbBuffer = m_Width * m_Height * 4;
  ALLOCATOR_PROPERTIES actual = {};
  return allocator->SetProperties(request, &actual);
}

HRESULT CSlideTestStream::OnThreadCreate()
{
  CWriterTestStream::OnThreadCreate();
  // Starting over here lets the same source play from its first slide on every run.
  m_Next = 0;
  m_Time = 0;
  return S_OK;
}

HRESULT CSlideTestStream::FillBuffer(IMediaSample* sample)
{
  if (m_Next >= m_Slides.size())
    return Finished();
  const STestSlide& slide = m_Slides[m_Next++];
  std::vector<BYTE> rgb;
  PaintSlide(slide, m_Width, m_Height, &rgb);
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // Bottom-up BGRX rows.
  for (LONG y = 0; y < m_Height; ++y)
    for (LONG x = 0; x < m_Width; ++x) {
      // Row 0 of the sample takes the picture's last row, 239 for a height of 240, and the colour
      // bytes are swapped from RGB to BGR below.
      const BYTE* in = rgb.data() + (size_t(m_Height - 1 - y) * m_Width + x) * 3;
      BYTE* out = data + (size_t(y) * m_Width + x) * 4;
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 0;
    }
  REFERENCE_TIME start = m_Time;
  // Each slide starts exactly where the one before it ended. Slides of 2 and 3 seconds get 0 to
  // 20000000 and 20000000 to 50000000.
  m_Time += REFERENCE_TIME(std::llround(slide.seconds * kUnitsPerSecond));
  REFERENCE_TIME end = m_Time;
  sample->SetTime(&start, &end);
  sample->SetActualDataLength(m_Width * m_Height * 4);
  sample->SetSyncPoint(TRUE);
  return S_OK;
}

// The length becomes a whole number of samples per channel, so 2 seconds at 44100 Hz are 88200.
CToneTestStream::CToneTestStream(HRESULT* result, CSource* filter, DWORD rate, WORD channels, double seconds)
    : CWriterTestStream(NAME("Tone"), result, filter, u"Audio"), m_Rate(rate), m_Channels(channels),
      m_Total(LONGLONG(std::llround(seconds * rate)))
{
}

HRESULT CToneTestStream::GetMediaType(CMediaType* type)
{
  type->InitMediaType();
  type->SetType(&MEDIATYPE_Audio);
  type->SetSubtype(&MEDIASUBTYPE_PCM);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(sizeof(WAVEFORMATEX)));
  wave->wFormatTag = WAVE_FORMAT_PCM;
  wave->nChannels = m_Channels;
  wave->nSamplesPerSec = m_Rate;
  wave->wBitsPerSample = 16;
  wave->nBlockAlign = WORD(2 * m_Channels);
  wave->nAvgBytesPerSec = m_Rate * wave->nBlockAlign;
  type->SetSampleSize(wave->nBlockAlign);
  return S_OK;
}

HRESULT CToneTestStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
  request->cBuffers = 2;
  // Two bytes for each sample of each channel: 17640 bytes for stereo.
  request->cbBuffer = kToneBlock * 2 * m_Channels;
  ALLOCATOR_PROPERTIES actual = {};
  return allocator->SetProperties(request, &actual);
}

HRESULT CToneTestStream::OnThreadCreate()
{
  CWriterTestStream::OnThreadCreate();
  m_Done = 0;
  return S_OK;
}

HRESULT CToneTestStream::FillBuffer(IMediaSample* sample)
{
  if (m_Done >= m_Total)
    return Finished();
  // The last block is cut to what is left, so the stream ends on exactly m_Total samples.
  LONG count = LONG(std::min<LONGLONG>(kToneBlock, m_Total - m_Done));
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  auto* pcm = reinterpret_cast<int16_t*>(data);
  // The phase comes from the position in the whole stream, so the wave runs on smoothly from block
  // to block. Every channel gets the same value.
  for (LONG i = 0; i < count; ++i)
    for (WORD c = 0; c < m_Channels; ++c)
      pcm[i * m_Channels + c] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(m_Done + i) / m_Rate));
  // Both times are worked out from the running sample count and not added up, so rounding errors
  // don't build up and one block's end equals the next one's start.
  REFERENCE_TIME start = REFERENCE_TIME(m_Done * kUnitsPerSecond / m_Rate);
  m_Done += count;
  REFERENCE_TIME end = REFERENCE_TIME(m_Done * kUnitsPerSecond / m_Rate);
  sample->SetTime(&start, &end);
  sample->SetActualDataLength(count * 2 * m_Channels);
  sample->SetSyncPoint(TRUE);
  return S_OK;
}

CTestSourceFilter::CTestSourceFilter() : CSource(NAME("Test source"), nullptr, GUID_NULL) {}

namespace {

template <typename TMake>
IBaseFilter* MakeSource(bool holds, TMake make)
{
  auto* filter = new CTestSourceFilter;
  HRESULT result = S_OK;
  filter->m_pStream = make(&result, filter);
  // This has to come before the graph runs, because the worker thread reads the flag without a
  // lock.
  if (holds)
    filter->m_pStream->Hold();
  IBaseFilter* base = nullptr;
  // The new filter starts with no references. This query adds the one that the caller receives.
  filter->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&base));
  return base;
}

} // namespace

IBaseFilter* MakeSlideSource(LONG width, LONG height, const std::vector<STestSlide>& slides, bool holds)
{
  return MakeSource(holds, [&](HRESULT* result, CSource* filter) {
    return new CSlideTestStream(result, filter, width, height, slides);
  });
}

IBaseFilter* MakeToneSource(DWORD rate, WORD channels, double seconds, bool holds)
{
  return MakeSource(holds, [&](HRESULT* result, CSource* filter) {
    return new CToneTestStream(result, filter, rate, channels, seconds);
  });
}

bool IsHolding(IBaseFilter* source)
{
  // A null pointer or a filter of another class makes the cast give null, and the answer is then
  // false.
  auto* filter = dynamic_cast<CTestSourceFilter*>(source);
  return filter && filter->m_pStream->IsHolding();
}
