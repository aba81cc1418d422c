/*
 * Turns a profile into input pins, and the samples those pins receive into packets of one ASF
 * file. ConfigureFilterUsingProfile reads every stream into a plan and makes a pin from it;
 * OpenWriter opens an encoder and a muxer stream for each connected pin, then writes the header.
 * Receive passes samples to WriteVideo or WriteAudio, which encode them under m_WriteLock and send
 * the packets through WritePacket. When the last connected input ends, FinishWriter writes the
 * trailer, closes the file and has its preroll patched. Once set, m_bFailed stops further writing
 * until the next OpenWriter.
 */
#include "CAsfWriterFilter.h"

#include "LayerFilterFactory.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <fstream>

namespace {

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
constexpr AVRational kReferenceTime = {1, int(kUnitsPerSecond)};
constexpr AVRational kMilliseconds = {1, 1000};

// Gives FFmpeg's encoder name for the plan's codec. ReadPlan takes nullptr to mean that the stream
// cannot be encoded, so such a stream is refused when the profile is set rather than when the file
// is opened.
const char* EncoderFor(const SAsfStreamPlan& plan)
{
  if (plan.codec == WMMEDIASUBTYPE_WMV1)
    return "wmv1";
  if (plan.codec == WMMEDIASUBTYPE_WMV2)
    return "wmv2";
  if (plan.codec == WMMEDIASUBTYPE_MP43)
    return "msmpeg4";
  if (plan.codec == WMMEDIASUBTYPE_MSAUDIO1)
    return "wmav1";
  if (plan.codec == WMMEDIASUBTYPE_WMAudioV2)
    return "wmav2";
  return nullptr;
}

// Reads one stream of a profile through its interfaces; false for a stream this writer
// cannot encode.
bool ReadPlan(IWMStreamConfig* config, SAsfStreamPlan* plan)
{
  GUID type = GUID_NULL;
  IWMMediaProps* props = nullptr;
  // The props interface is asked for last, so a failure of an earlier call leaves nothing to
  // release.
  if (FAILED(config->GetStreamType(&type)) || FAILED(config->GetStreamNumber(&plan->number)) ||
      FAILED(config->GetBitrate(&plan->bitrate)) ||
      FAILED(config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props))))
    return false;
  DWORD size = 0;
  std::vector<BYTE> buffer;
  // The first call, without a buffer, only asks for the size. It must cover the fixed structure,
  // which is read through a cast below, and stay under 64 KiB before memory is reserved for it.
  bool read = SUCCEEDED(props->GetMediaType(nullptr, &size)) && size >= sizeof(WM_MEDIA_TYPE) && size < 65536;
  if (read) {
    buffer.resize(size);
    read = SUCCEEDED(props->GetMediaType(reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data()), &size));
  }
  // Released before the result is looked at, so none of the later returns has to do it.
  props->Release();
  if (!read)
    return false;
  const auto* media = reinterpret_cast<const WM_MEDIA_TYPE*>(buffer.data());
  plan->codec = media->subtype;
  plan->video = type == WMMEDIATYPE_Video;
  if (plan->video) {
    if (media->formattype != WMFORMAT_VideoInfo || media->cbFormat < sizeof(WMVIDEOINFOHEADER) || !media->pbFormat)
      return false;
    WMVIDEOINFOHEADER header;
    memcpy(&header, media->pbFormat, sizeof header);
    // Sizes are rounded down to even numbers, and a negative height, which marks a top-down
    // picture, loses its sign: 321 by -241 becomes 320 by 240.
    plan->width = header.bmiHeader.biWidth & ~1;
    plan->height = std::abs(header.bmiHeader.biHeight) & ~1;
    plan->frameTime = header.AvgTimePerFrame;
    IWMVideoMediaProps* video = nullptr;
    // A stream without this interface is still taken: quality and key frame spacing then stay 0,
    // and OpenStream turns that spacing into an interval of 1.
    if (SUCCEEDED(config->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&video)))) {
      video->GetQuality(&plan->quality);
      video->GetMaxKeyFrameSpacing(&plan->keyFrameSpacing);
      video->Release();
    }
    // The frame time must be above 0 because OpenStream and WriteVideo divide by it.
    return EncoderFor(*plan) && plan->width >= 2 && plan->height >= 2 && plan->width <= 4096 &&
           plan->height <= 4096 && plan->frameTime > 0;
  }
  if (type != WMMEDIATYPE_Audio || media->formattype != WMFORMAT_WaveFormatEx ||
      media->cbFormat < sizeof(WAVEFORMATEX) || !media->pbFormat)
    return false;
  WAVEFORMATEX wave;
  memcpy(&wave, media->pbFormat, sizeof wave);
  plan->sampleRate = wave.nSamplesPerSec;
  plan->channels = wave.nChannels;
  return EncoderFor(*plan) && plan->sampleRate >= 8000 && plan->sampleRate <= 48000 && plan->channels >= 1 &&
         plan->channels <= 2;
}

// Names pins by kind and number, padded to two digits, such as "Video Input 01". The text is plain
// ASCII, so each char widens to one UTF-16 unit.
std::u16string PinName(bool video, int number)
{
  std::string text = std::string(video ? "Video" : "Audio") + " Input " + (number < 10 ? "0" : "") +
                     std::to_string(number);
  return std::u16string(text.begin(), text.end());
}

// The ASF header object and, among the objects it holds, the file properties.
constexpr BYTE kAsfHeaderObject[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                       0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr BYTE kAsfFileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                         0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr std::streamoff kHeaderObjectSize = 30;
constexpr std::streamoff kObjectHeaderSize = 24;
// File id, file size, creation date, packet count, play and send durations come first.
constexpr std::streamoff kPrerollOffset = kObjectHeaderSize + 16 + 5 * 8;

uint64_t ReadLittleEndian(const BYTE* bytes)
{
  // Starts at the last byte, the most significant one, and shifts each earlier byte in below it.
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = value << 8 | bytes[i];
  return value;
}

// Adds to the preroll of the written file; false when the file has no file properties.
bool WidenPreroll(const std::string& path, uint64_t milliseconds)
{
  // Opening for both reading and writing keeps the contents; the file is patched in place and its
  // length does not change.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  BYTE header[kHeaderObjectSize];
  if (!file.read(reinterpret_cast<char*>(header), sizeof header) ||
      memcmp(header, kAsfHeaderObject, sizeof kAsfHeaderObject) != 0)
    return false;
  // The header object starts at offset 0, so its size is also the offset where its inner objects
  // end.
  const uint64_t end = ReadLittleEndian(header + 16);
  for (uint64_t at = kHeaderObjectSize; at + kObjectHeaderSize <= end;) {
    BYTE object[kObjectHeaderSize];
    if (!file.seekg(std::streamoff(at)) || !file.read(reinterpret_cast<char*>(object), sizeof object))
      return false;
    uint64_t size = ReadLittleEndian(object + 16);
    if (memcmp(object, kAsfFileProperties, sizeof kAsfFileProperties) == 0) {
      BYTE preroll[8];
      // The preroll lies at 24 + 16 + 40 = 80 bytes into the object, so an object shorter than 88
      // bytes cannot hold it.
      if (size < uint64_t(kPrerollOffset) + 8 || !file.seekg(std::streamoff(at) + kPrerollOffset) ||
          !file.read(reinterpret_cast<char*>(preroll), sizeof preroll))
        return false;
      uint64_t widened = ReadLittleEndian(preroll) + milliseconds;
      // Writes the sum back with the lowest byte first: 3100 + 47 = 3147, or 0x0C4B, is stored as
      // 4B 0C and six zero bytes.
      for (BYTE& byte : preroll) {
        byte = BYTE(widened);
        widened >>= 8;
      }
      // Reading moved the position past the field, so it is set back before the write. The flush
      // makes a failed write show in the result, which the stream's destructor would not report.
      return file.seekp(std::streamoff(at) + kPrerollOffset) &&
             file.write(reinterpret_cast<const char*>(preroll), sizeof preroll) && file.flush();
    }
    // An object is at least as long as its own header; a size of 0 would also keep the loop at the
    // same place.
    if (size < uint64_t(kObjectHeaderSize))
      return false;
    at += size;
  }
  return false;
}

// Used both when a pin connects and when its encoder is opened, so the two agree on what is
// accepted. The wave format is filled in only once the type is known to hold a whole one.
bool IsEncoderInput(const AM_MEDIA_TYPE* type, WAVEFORMATEX* wave)
{
  if (type->majortype != MEDIATYPE_Audio || type->formattype != FORMAT_WaveFormatEx || !type->pbFormat ||
      type->cbFormat < sizeof(WAVEFORMATEX))
    return false;
  memcpy(wave, type->pbFormat, sizeof *wave);
  return CFfmpegAudioEncoder::TakesInput(*wave);
}

} // namespace

CAsfWriterInput::CAsfWriterInput(CAsfWriterFilter* filter, HRESULT* result, const std::u16string& name,
                                 const SAsfStreamPlan& plan)
    : CBaseInputPin(NAME("ASF writer input"), filter, &filter->m_Lock, result, name.c_str()), m_Plan(plan),
      m_pWriter(filter)
{
}

HRESULT CAsfWriterInput::CheckMediaType(const CMediaType* type)
{
  WAVEFORMATEX wave;
  // Only the form of the input is checked, not whether its size or rate matches the plan.
  // OpenStream passes both to the converter or encoder and can still refuse the type.
  bool taken = m_Plan.video ? CVideoFrameConverter::FindFormat(type) != nullptr : IsEncoderInput(type, &wave);
  return taken ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAsfWriterInput::GetMediaType(int, CMediaType*)
{
  // The pin proposes no types of its own; the connecting output has to offer one.
  return VFW_S_NO_MORE_ITEMS;
}

STDMETHODIMP CAsfWriterInput::Receive(IMediaSample* sample)
{
  HRESULT result = CBaseInputPin::Receive(sample);
  // Any result but S_OK, including the success code S_FALSE that the base class gives while
  // flushing, means the sample must not be written.
  if (result != S_OK)
    return result;
  return m_Plan.video ? m_pWriter->WriteVideo(this, sample) : m_pWriter->WriteAudio(this, sample);
}

STDMETHODIMP CAsfWriterInput::EndOfStream()
{
  HRESULT result = CheckStreaming();
  return result == S_OK ? m_pWriter->EndOfStream(this) : result;
}

CAsfWriterFilter::CAsfWriterFilter(LPUNKNOWN outer)
    : CMuxingFilter(NAME("WM ASF Writer"), outer, CLSID_WMAsfWriter)
{
}

CAsfWriterFilter::~CAsfWriterFilter()
{
  // Has to run while m_Inputs still exists, since closing also clears the encoders held by the
  // inputs.
  CloseWriter();
  if (m_pProfile)
    m_pProfile->Release();
}

HRESULT CAsfWriterFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CAsfWriterFilter>(outer, iid, object);
}

STDMETHODIMP CAsfWriterFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IFileSinkFilter)
    return GetInterface(static_cast<IFileSinkFilter*>(this), object);
  // The second interface extends the first, so one pointer serves both identifiers.
  if (iid == IID_IConfigAsfWriter || iid == IID_IConfigAsfWriter2)
    return GetInterface(static_cast<IConfigAsfWriter2*>(this), object);
  if (iid == IID_IAMFilterMiscFlags)
    return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CMuxingFilter::NonDelegatingQueryInterface(iid, object);
}

int CAsfWriterFilter::GetPinCount()
{
  CAutoLock lock(&m_Lock);
  return int(m_Inputs.size());
}

CBasePin* CAsfWriterFilter::GetPin(int index)
{
  CAutoLock lock(&m_Lock);
  return index >= 0 && index < int(m_Inputs.size()) ? m_Inputs[size_t(index)].get() : nullptr;
}

STDMETHODIMP CAsfWriterFilter::SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  return m_FileName.Set(fileName);
}

STDMETHODIMP CAsfWriterFilter::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
  CAutoLock lock(&m_Lock);
  return m_FileName.Get(fileName, type, MEDIATYPE_Stream);
}

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfileId(DWORD)
{
  return E_NOTIMPL;
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfileId(DWORD*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfileGuid(REFGUID)
{
  return E_NOTIMPL;
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfileGuid(GUID*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CAsfWriterFilter::ConfigureFilterUsingProfile(IWMProfile* profile)
{
  if (!profile)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  if (m_State != State_Stopped)
    return VFW_E_NOT_STOPPED;
  // Setting a profile destroys the present pins, so none of them may still be connected.
  for (const auto& input : m_Inputs)
    if (input->IsConnected())
      return VFW_E_ALREADY_CONNECTED;
  DWORD count = 0;
  if (FAILED(profile->GetStreamCount(&count)) || count == 0 || count > 16)
    return E_INVALIDARG;
  // All plans are read before anything of the filter changes, so a profile with one unusable
  // stream is refused and leaves the old pins and profile in place.
  std::vector<SAsfStreamPlan> plans;
  for (DWORD i = 0; i < count; ++i) {
    IWMStreamConfig* config = nullptr;
    SAsfStreamPlan plan;
    bool read = SUCCEEDED(profile->GetStream(i, &config)) && ReadPlan(config, &plan);
    if (config)
      config->Release();
    if (!read)
      return E_INVALIDARG;
    plans.push_back(plan);
  }
  std::vector<std::unique_ptr<CAsfWriterInput>> inputs;
  int videos = 0;
  int audios = 0;
  for (const SAsfStreamPlan& plan : plans) {
    HRESULT result = S_OK;
    // Video and audio are counted apart while the pins keep the profile's order: a video and two
    // audio streams give "Video Input 01", "Audio Input 01" and "Audio Input 02".
    inputs.push_back(std::make_unique<CAsfWriterInput>(this, &result, PinName(plan.video, plan.video ? ++videos : ++audios),
                                                       plan));
  }
  m_Inputs = std::move(inputs);
  // The pin set has changed, so enumerators made before this must notice that they are out of
  // date.
  IncrementPinVersion();
  // The new reference is taken before the old one is dropped, so setting the same profile again
  // cannot destroy it in between.
  profile->AddRef();
  if (m_pProfile)
    m_pProfile->Release();
  m_pProfile = profile;
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetCurrentProfile(IWMProfile** profile)
{
  if (!profile)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  *profile = m_pProfile;
  // Without a profile the caller gets E_FAIL and a null pointer.
  if (!m_pProfile)
    return E_FAIL;
  m_pProfile->AddRef();
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::SetIndexMode(BOOL index)
{
  m_bIndex = index;
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetIndexMode(BOOL* index)
{
  if (!index)
    return E_POINTER;
  *index = m_bIndex;
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::StreamNumFromPin(IPin* pin, WORD* streamNumber)
{
  if (!pin || !streamNumber)
    return E_POINTER;
  CAutoLock lock(&m_Lock);
  // The pin is compared as an IPin, the type the caller holds. The answer is the stream number
  // from the profile, not the pin's index.
  for (const auto& input : m_Inputs)
    if (static_cast<IPin*>(input.get()) == pin) {
      *streamNumber = input->m_Plan.number;
      return S_OK;
    }
  return E_INVALIDARG;
}

STDMETHODIMP CAsfWriterFilter::SetParam(DWORD param, DWORD value1, DWORD)
{
  if (param != AM_CONFIGASFWRITER_PARAM_AUTOINDEX)
    return E_NOTIMPL;
  // The same flag that SetIndexMode sets, so a change through either method is seen by both
  // getters.
  m_bIndex = value1 != 0;
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::GetParam(DWORD param, DWORD* value1, DWORD* value2)
{
  if (!value1)
    return E_POINTER;
  if (param != AM_CONFIGASFWRITER_PARAM_AUTOINDEX)
    return E_NOTIMPL;
  *value1 = DWORD(m_bIndex);
  if (value2)
    *value2 = 0;
  return S_OK;
}

STDMETHODIMP CAsfWriterFilter::ResetMultiPassState()
{
  return E_NOTIMPL;
}

HRESULT CAsfWriterFilter::OpenStream(CAsfWriterInput* input)
{
  const SAsfStreamPlan& plan = input->m_Plan;
  const AVCodecContext* context = nullptr;
  if (plan.video) {
    // Turns the spacing from time into frames: 80000000 over a frame time of 400000 gives 200. The
    // limits keep a missing spacing at 1 and a very long one at 1000.
    int keyInterval = int(std::clamp<LONGLONG>(plan.keyFrameSpacing / plan.frameTime, 1, 1000));
    if (!input->m_Video.Open(EncoderFor(plan), plan.width, plan.height, plan.frameTime, plan.quality / 100.0,
                             plan.bitrate, keyInterval, true) ||
        !input->m_Converter.Configure(&input->CurrentMediaType(), input->m_Video.PixelFormat(), plan.width,
                                      plan.height))
      return VFW_E_TYPE_NOT_ACCEPTED;
    context = input->m_Video.Context();
  } else {
    // The encoder is opened with two formats: the plan's rate and channels for the file, and the
    // connected type's for the samples coming in.
    WAVEFORMATEX wave;
    if (!IsEncoderInput(&input->CurrentMediaType(), &wave) ||
        !input->m_Audio.Open(EncoderFor(plan), plan.sampleRate, plan.channels,
                             std::max(plan.bitrate, kLowestAudioBitrate), wave.nSamplesPerSec, wave.nChannels,
                             wave.wBitsPerSample, true) ||
        !input->m_Audio.Prime())
      return VFW_E_TYPE_NOT_ACCEPTED;
    context = input->m_Audio.Context();
    // Primed sound starts at a negative time. Rounding down before the sign is turned makes the
    // lead-in long enough: -2048 samples at 44100 Hz are -46.4 ms, rounded to -47, so 47. The
    // largest value among the audio inputs counts, and it stays 0 when no sound starts early.
    m_LeadIn = std::max(m_LeadIn, -av_rescale_q_rnd(input->m_Audio.EarliestPts(), AVRational{1, context->sample_rate},
                                                    kMilliseconds, AV_ROUND_DOWN));
  }
  AVStream* stream = avformat_new_stream(m_pFormat, nullptr);
  if (!stream || avcodec_parameters_from_context(stream->codecpar, context) < 0)
    return E_OUTOFMEMORY;
  // The write methods hand over packet times in milliseconds, so the stream has to use the same
  // unit.
  stream->time_base = kMilliseconds;
  input->m_pStream = stream;
  return S_OK;
}

HRESULT CAsfWriterFilter::OpenWriter()
{
  // An earlier file is closed first, while m_bFailed and m_LeadIn still describe it; only then are
  // they reset.
  CloseWriter();
  m_bFailed = false;
  m_LeadIn = 0;
  ResetWritten();
  if (m_FileName.Path().empty() || m_Inputs.empty())
    return E_FAIL;
  if (avformat_alloc_output_context2(&m_pFormat, nullptr, "asf", m_FileName.Path().c_str()) < 0)
    return E_OUTOFMEMORY;
  bool any = false;
  for (const auto& input : m_Inputs) {
    input->m_bEnded = false;
    input->m_LastFrame = -1;
    input->m_pStream = nullptr;
    // An unconnected input keeps a null m_pStream, which is how the other methods know that it has
    // no part in the file.
    if (!input->IsConnected())
      continue;
    HRESULT result = OpenStream(input.get());
    if (FAILED(result)) {
      CloseWriter();
      return result;
    }
    any = true;
  }
  // All streams must exist before the header is written. With no connected input the test stops at
  // once, so no file is created.
  if (!any || avio_open(&m_pFormat->pb, m_FileName.Path().c_str(), AVIO_FLAG_WRITE) < 0 ||
      avformat_write_header(m_pFormat, nullptr) < 0) {
    CloseWriter();
    return any ? E_FAIL : VFW_E_NOT_CONNECTED;
  }
  m_bHeaderWritten = true;
  return S_OK;
}

void CAsfWriterFilter::CloseWriter()
{
  if (!m_pFormat)
    return;
  // A writer stopped early still leaves a file that plays up to where it stopped.
  if (m_bHeaderWritten && !m_bFailed)
    EndFile();
  // Still open here only when EndFile did not run, as after a failed write or before the header
  // was written.
  if (m_pFormat->pb)
    avio_closep(&m_pFormat->pb);
  avformat_free_context(m_pFormat);
  m_pFormat = nullptr;
  m_bHeaderWritten = false;
  // The streams belonged to the context just freed, so the pointers to them are dropped along with
  // the encoders.
  for (const auto& input : m_Inputs) {
    input->m_pStream = nullptr;
    input->m_Video.Close();
    input->m_Audio.Close();
  }
}

bool CAsfWriterFilter::EndFile()
{
  bool ended = av_write_trailer(m_pFormat) >= 0;
  m_bHeaderWritten = false;
  // The close comes first in the expression, so it happens even when the trailer failed. It also
  // has to precede WidenPreroll, which opens the same file again by its path.
  ended = avio_closep(&m_pFormat->pb) >= 0 && ended;
  return ended && (m_LeadIn == 0 || WidenPreroll(m_FileName.Path(), uint64_t(m_LeadIn)));
}

HRESULT CAsfWriterFilter::Fail(HRESULT result)
{
  // From here on samples are refused, and CloseWriter closes the file without a trailer.
  m_bFailed = true;
  NotifyEvent(EC_ERRORABORT, result, 0);
  return result;
}

HRESULT CAsfWriterFilter::WritePacket(CAsfWriterInput* input, AVPacket* packet)
{
  packet->stream_index = input->m_pStream->index;
  // Video and audio are moved by the same lead-in, so they stay in step while the earliest sound
  // no longer falls before 0.
  packet->pts += m_LeadIn;
  packet->dts += m_LeadIn;
  return av_interleaved_write_frame(m_pFormat, packet) < 0 ? E_FAIL : S_OK;
}

bool CAsfWriterFilter::WriteAudioPacket(CAsfWriterInput* input, const AVPacket* made)
{
  // The encoder's packet is const, so the times are changed on a clone, which shares the data when
  // that is reference counted.
  AVPacket* packet = av_packet_clone(made);
  if (!packet)
    return false;
  // Converted to milliseconds before WritePacket adds the lead-in, which is in that unit: -2048 at
  // 44100 Hz becomes -46, and a lead-in of 47 moves it to 1.
  av_packet_rescale_ts(packet, AVRational{1, int(input->m_Plan.sampleRate)}, kMilliseconds);
  bool written = SUCCEEDED(WritePacket(input, packet));
  av_packet_free(&packet);
  return written;
}

HRESULT CAsfWriterFilter::WriteVideo(CAsfWriterInput* input, IMediaSample* sample)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  // Frame number, packet time and duration all come from the sample's times, so video without them
  // is refused.
  if (FAILED(sample->GetTime(&start, &end)))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  // Inputs deliver on their own threads but share one muxer, so encoding, writing and ending take
  // turns.
  CAutoLock write(&m_WriteLock);
  if (!m_pFormat || !input->m_pStream || m_bFailed || input->m_bEnded)
    return VFW_E_WRONG_STATE;
  LONG length = sample->GetActualDataLength();
  if (length > 0) {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    AVFrame* frame = input->m_Video.Frame();
    std::vector<BYTE> bytes;
    bool key = false;
    // Frames closer than the profile's frame time (a faster source, a frame moved to 0) would
    // share a frame number, which the encoder refuses: each takes the next number instead.
    int64_t number = std::max((start + input->m_Plan.frameTime / 2) / input->m_Plan.frameTime, input->m_LastFrame + 1);
    // With a frame time of 400000, starts of 0, 100000 and 800000 give frames 0, 1 and 2: the
    // second rounds to 0 and is lifted past the frame before it.
    input->m_LastFrame = number;
    if (!frame || !input->m_Converter.Convert(data, length, frame->data, frame->linesize) ||
        !input->m_Video.Encode(number, &bytes, &key, true))
      return Fail(E_FAIL);
    AVPacket* packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, int(bytes.size())) < 0) {
      av_packet_free(&packet);
      return Fail(E_OUTOFMEMORY);
    }
    memcpy(packet->data, bytes.data(), bytes.size());
    // The time comes from the sample's start, not from the frame number, so a number that was
    // moved up does not shift the picture.
    packet->pts = packet->dts = av_rescale_q(start, kReferenceTime, kMilliseconds);
    // The frame stands for the whole sample, so the file lasts until its end.
    packet->duration = std::max<int64_t>(av_rescale_q(end, kReferenceTime, kMilliseconds) - packet->pts, 1);
    packet->flags |= key ? AV_PKT_FLAG_KEY : 0;
    HRESULT result = WritePacket(input, packet);
    av_packet_free(&packet);
    if (FAILED(result))
      return Fail(result);
  }
  // An empty sample writes no packet but still moves the written position forward.
  Written(end);
  return S_OK;
}

HRESULT CAsfWriterFilter::WriteAudio(CAsfWriterInput* input, IMediaSample* sample)
{
  REFERENCE_TIME start = 0;
  REFERENCE_TIME end = 0;
  // A missing time is no error for sound: the packets carry times from the encoder, and the
  // sample's end serves only to report progress.
  bool timed = SUCCEEDED(sample->GetTime(&start, &end));
  CAutoLock write(&m_WriteLock);
  if (!m_pFormat || !input->m_pStream || m_bFailed || input->m_bEnded)
    return VFW_E_WRONG_STATE;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  bool encoded = input->m_Audio.Encode(data, sample->GetActualDataLength(),
                                       [&](const AVPacket* made) { return WriteAudioPacket(input, made); });
  if (!encoded)
    return Fail(E_FAIL);
  if (timed)
    Written(end);
  return S_OK;
}

bool CAsfWriterFilter::EndInput(CAsfWriterInput* input)
{
  input->m_bEnded = true;
  // Video has nothing to drain, since WriteVideo takes each frame's bytes as it encodes. After a
  // failure the encoder is not flushed either, and the input counts as ended.
  return input->m_Plan.video || m_bFailed ||
         input->m_Audio.Flush([&](const AVPacket* made) { return WriteAudioPacket(input, made); });
}

HRESULT CAsfWriterFilter::EndOfStream(CAsfWriterInput* input)
{
  CAutoLock write(&m_WriteLock);
  // A repeated end, or one that arrives after the file is closed, is accepted without effect.
  if (!m_pFormat || input->m_bEnded)
    return S_OK;
  if (!EndInput(input))
    return Fail(E_FAIL);
  // The file stays open until every input with a stream has ended; unconnected ones do not hold it
  // up.
  for (const auto& other : m_Inputs)
    if (other->m_pStream && !other->m_bEnded)
      return S_OK;
  HRESULT result = FinishWriter();
  if (FAILED(result))
    return Fail(result);
  // Sent only after the file is closed and its preroll patched, so whoever waits for it finds the
  // finished file.
  NotifyEvent(EC_COMPLETE, S_OK, 0);
  return S_OK;
}

HRESULT CAsfWriterFilter::FinishWriter()
{
  if (!m_pFormat)
    return S_OK;
  bool finished = true;
  // Reached with open inputs when writing stops early. Each one is still ended after another has
  // failed, but a single failure spoils the result.
  for (const auto& input : m_Inputs)
    if (input->m_pStream && !input->m_bEnded && !EndInput(input.get()))
      finished = false;
  finished = finished && !m_bFailed && EndFile();
  // EndFile is skipped after a failure and would leave this set; clearing it keeps CloseWriter
  // from trying a trailer.
  m_bHeaderWritten = false;
  if (m_pFormat->pb && avio_closep(&m_pFormat->pb) < 0)
    finished = false;
  CloseWriter();
  return finished ? S_OK : E_FAIL;
}
