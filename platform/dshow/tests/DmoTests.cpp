/*
 * Encodes short clips with FFmpeg and has the media objects decode them, first by direct calls and
 * then inside the wrapper filter of a running graph. The helpers turn an encoder's packets and
 * codec data into DirectShow media types that the decoders accept. A decoder is driven in a fixed
 * order: input type, output type, then one ProcessInput per packet followed by ProcessOutput until
 * nothing is left. Expected values are computed from the encoded picture or tone, so no sample
 * files are needed.
 */
#include "CDmoRegistry.h"
#include "CMediaBuffer.h"
#include "TestFilters.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// A tenth of a second in units of 100 ns, matching the encoder's time base of 1/10.
constexpr REFERENCE_TIME kFrameTime = 1000000;

// Subtypes made from a FOURCC or a wave format tag differ only in the first field. Tag 0x161, for
// example, gives 00000161-0000-0010-8000-00AA00389B71.
GUID TagSubtype(DWORD tag)
{
  return {tag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// Packets of an FFmpeg encoder and the codec data it writes for them.
struct SEncoded {
  std::vector<std::vector<BYTE>> packets;
  std::vector<BYTE> extradata;
};

// An FFmpeg encoder with its packet and frame, set up by the caller before it opens.
struct SEncoder {
  // An encoder that FFmpeg was built without leaves codec null, so callers test codec before they
  // set its fields.
  explicit SEncoder(const char* name)
      : encoder(avcodec_find_encoder_by_name(name)), codec(encoder ? avcodec_alloc_context3(encoder) : nullptr)
  {
  }
  ~SEncoder()
  {
    // FFmpeg's free functions accept null objects, so this also cleans up when an allocation
    // failed.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
  }
  // Fields such as size, pixel format and sample rate must be set before this call; the audio
  // frame size can be read only after it.
  bool Open() { return codec && packet && frame && avcodec_open2(codec, encoder, nullptr) == 0; }
  // A NULL frame drains the encoder.
  void Encode(const AVFrame* input)
  {
    avcodec_send_frame(codec, input);
    // One frame may yield no packet or several, so packets are taken until the encoder reports
    // that it needs input or has ended.
    while (avcodec_receive_packet(codec, packet) == 0) {
      // The bytes are copied because the packet gives up its buffer at the unref.
      encoded.packets.emplace_back(packet->data, packet->data + packet->size);
      av_packet_unref(packet);
    }
  }
  SEncoded Finish()
  {
    // Draining ends the encoder's stream, so Finish is called once, after the last frame.
    Encode(nullptr);
    encoded.extradata.assign(codec->extradata, codec->extradata + codec->extradata_size);
    return encoded;
  }

  // Must stay declared before codec: members are initialised in this order, and codec's
  // initialiser reads encoder.
  const AVCodec* encoder;
  AVCodecContext* codec;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SEncoded encoded;
};

// Frames of one grey level each, the luma rising by 40 from frame to frame.
SEncoded EncodeVideo(const char* name, int frames)
{
  SEncoder encoder(name);
  // An empty result makes the test's check of the packets fail, where going on would dereference
  // null.
  if (!encoder.codec)
    return {};
  AVCodecContext* codec = encoder.codec;
  codec->width = kWidth;
  codec->height = kHeight;
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->time_base = {1, 10};
  // Makes each frame a key frame, so each packet can be decoded without the ones before it.
  codec->gop_size = 1;
  codec->bit_rate = 400000;
  if (!encoder.Open())
    return {};
  AVFrame* frame = encoder.frame;
  frame->format = codec->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  // The buffer is sized from the format, width and height set just above, so it has to come after
  // them.
  av_frame_get_buffer(frame, 0);
  for (int i = 0; i < frames; ++i) {
    // The encoder may still hold a reference to the last frame's data; this gives the frame its
    // own copy before it is overwritten.
    av_frame_make_writable(frame);
    // Three frames get luma 40, 80 and 120. Both chroma planes are 32 by 24 and stay at 128, which
    // is neutral. Rows are filled one at a time because linesize can be larger than the visible
    // width.
    for (int plane = 0; plane < 3; ++plane)
      for (int y = 0; y < (plane ? kHeight / 2 : kHeight); ++y)
        std::memset(frame->data[plane] + y * frame->linesize[plane], plane ? 128 : 40 + 40 * i,
                    size_t(plane ? kWidth / 2 : kWidth));
    frame->pts = i;
    encoder.Encode(frame);
  }
  return encoder.Finish();
}

// A second of a 440 Hz tone, stereo at 44100 Hz.
SEncoded EncodeAudio(const char* name)
{
  SEncoder encoder(name);
  if (!encoder.codec)
    return {};
  AVCodecContext* codec = encoder.codec;
  codec->sample_rate = 44100;
  codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&codec->ch_layout, 2);
  codec->bit_rate = 128000;
  if (!encoder.Open())
    return {};
  AVFrame* frame = encoder.frame;
  frame->format = codec->sample_fmt;
  // The encoder picks its frame size while opening, so this line depends on the successful Open
  // above.
  frame->nb_samples = codec->frame_size;
  av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
  av_frame_get_buffer(frame, 0);
  // The last frame is filled whole even if it passes the second: a frame size of 2048 would take
  // 22 frames, or 45056 samples.
  for (int done = 0; done < 44100; done += codec->frame_size) {
    av_frame_make_writable(frame);
    // Planar float keeps one plane per channel, and both get the same tone. The phase runs on done
    // + i, so the wave has no jump between frames.
    for (int channel = 0; channel < 2; ++channel)
      for (int i = 0; i < codec->frame_size; ++i)
        reinterpret_cast<float*>(frame->data[channel])[i] = float(0.5 * std::sin((done + i) * 2 * M_PI * 440 / 44100));
    // Audio timestamps count samples, so each frame starts where the one before it ended.
    frame->pts = done;
    encoder.Encode(frame);
  }
  return encoder.Finish();
}

// A VIDEOINFOHEADER type of the compression with the codec data after the header.
CMediaType CompressedVideo(DWORD fourcc, const std::vector<BYTE>& extradata)
{
  CMediaType type(&MEDIATYPE_Video);
  GUID subtype = TagSubtype(fourcc);
  type.SetSubtype(&subtype);
  type.SetFormatType(&FORMAT_VideoInfo);
  type.SetTemporalCompression(TRUE);
  BYTE* block = type.AllocFormatBuffer(ULONG(sizeof(VIDEOINFOHEADER) + extradata.size()));
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(block);
  info->AvgTimePerFrame = kFrameTime;
  // The size covers the header and the codec data behind it, which tells a decoder how many extra
  // bytes there are: 4 bytes of extradata give 40 + 4 = 44.
  info->bmiHeader.biSize = DWORD(sizeof(BITMAPINFOHEADER) + extradata.size());
  info->bmiHeader.biWidth = kWidth;
  info->bmiHeader.biHeight = kHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 24;
  info->bmiHeader.biCompression = fourcc;
  if (!extradata.empty())
    std::memcpy(block + sizeof(VIDEOINFOHEADER), extradata.data(), extradata.size());
  // The test source sizes its buffers by the sample size.
  type.SetSampleSize(kWidth * kHeight * 4);
  return type;
}

// The codec data follows the WAVEFORMATEX directly, and cbSize states its length.
CMediaType CompressedAudio(WORD tag, const SEncoded& encoded, DWORD blockAlign)
{
  CMediaType type(&MEDIATYPE_Audio);
  GUID subtype = TagSubtype(tag);
  type.SetSubtype(&subtype);
  type.SetFormatType(&FORMAT_WaveFormatEx);
  BYTE* block = type.AllocFormatBuffer(ULONG(sizeof(WAVEFORMATEX) + encoded.extradata.size()));
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(block);
  wave->wFormatTag = tag;
  wave->nChannels = 2;
  wave->nSamplesPerSec = 44100;
  // Bytes per second of the 128000 bit/s that EncodeAudio asks for: 128000 / 8 = 16000.
  wave->nAvgBytesPerSec = 16000;
  wave->nBlockAlign = WORD(blockAlign);
  wave->cbSize = WORD(encoded.extradata.size());
  if (!encoded.extradata.empty())
    std::memcpy(block + sizeof(WAVEFORMATEX), encoded.extradata.data(), encoded.extradata.size());
  return type;
}

template <class Interface>
HRESULT Create(REFCLSID clsid, REFIID iid, Interface** object)
{
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
}

class DmoTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
};

TEST_F(DmoTest, TheMediaObjectsAreInstalledInTheirCategoriesOnly)
{
  // init is the result expected of Init, and it also decides whether the registry should know the
  // pair of object and category.
  struct Case {
    const GUID* dmo;
    const GUID* category;
    HRESULT init;
  };
  const Case cases[] = {
      {&CLSID_CWMVDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, S_OK},
      {&CLSID_CMpeg4DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, S_OK},
      {&CLSID_CMpeg43DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, S_OK},
      {&CLSID_CMpeg4sDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, S_OK},
      {&CLSID_CWMADecMediaObject, &DMOCATEGORY_AUDIO_DECODER, S_OK},
      {&CLSID_CWMSPDecMediaObject, &DMOCATEGORY_AUDIO_DECODER, S_OK},
      // No speech encoder exists here; a decoder is not found in another category.
      {&CLSID_CWMSPEncMediaObject, &DMOCATEGORY_AUDIO_ENCODER, REGDB_E_CLASSNOTREG},
      {&CLSID_CWMVDecMediaObject, &DMOCATEGORY_AUDIO_DECODER, REGDB_E_CLASSNOTREG},
  };
  for (const Case& c : cases) {
    IBaseFilter* filter = nullptr;
    // A new wrapper for each case, because a wrapper that has been given its media object refuses
    // another.
    ASSERT_EQ(S_OK, Create(CLSID_DMOWrapperFilter, IID_IBaseFilter, &filter));
    IDMOWrapperFilter* wrapper = nullptr;
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IDMOWrapperFilter, reinterpret_cast<void**>(&wrapper)));
    EXPECT_EQ(c.init, wrapper->Init(*c.dmo, *c.category));
    EXPECT_EQ(c.init == S_OK, CDmoRegistry::Find(*c.dmo, *c.category) != nullptr);
    if (c.init == S_OK) {
      EXPECT_EQ(E_UNEXPECTED, wrapper->Init(*c.dmo, *c.category)) << "one media object per wrapper";
    }
    wrapper->Release();
    filter->Release();
  }
  IMediaObject* object = nullptr;
  // The missing encoder cannot be made directly either, so the refusal above is not the wrapper's
  // alone.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, Create(CLSID_CWMSPEncMediaObject, IID_IMediaObject, &object));
}

TEST_F(DmoTest, AVideoDecoderTakesOnlyItsCompressionsAndDecodesEachBufferToOneFrame)
{
  SEncoded encoded = EncodeVideo("wmv2", 3);
  ASSERT_EQ(3u, encoded.packets.size());
  IMediaObject* object = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_CWMVDecMediaObject, IID_IMediaObject, &object));
  AM_MEDIA_TYPE proposed = {};
  ASSERT_EQ(S_OK, object->GetInputType(0, 1, &proposed));
  EXPECT_EQ(TagSubtype(0x32564D57), proposed.subtype) << "WMV1, WMV2, WMV3 in order";
  FreeMediaType(proposed);
  // With a null type the call only asks whether the index exists. Indexes 0 to 2 are the three
  // compressions, so 3 is past the end.
  EXPECT_EQ(DMO_E_NO_MORE_ITEMS, object->GetInputType(0, 3, nullptr));
  EXPECT_EQ(DMO_E_INVALIDSTREAMINDEX, object->GetInputType(1, 0, nullptr));
  // The output format is derived from the input's, so before an input type is set there is none to
  // offer.
  EXPECT_EQ(DMO_E_TYPE_NOT_SET, object->GetOutputType(0, 0, nullptr));

  // Three types that differ from the good one in a single respect: the compression, the length of
  // the format block, and the width.
  CMediaType otherCompression = CompressedVideo(0x3334504D, {});
  CMediaType cutBlock = CompressedVideo(0x32564D57, encoded.extradata);
  // Only the stated length shrinks, to one byte less than the header needs; the memory behind it
  // stays whole.
  cutBlock.cbFormat = sizeof(VIDEOINFOHEADER) - 1;
  CMediaType noSize = CompressedVideo(0x32564D57, encoded.extradata);
  reinterpret_cast<VIDEOINFOHEADER*>(noSize.pbFormat)->bmiHeader.biWidth = 0;
  for (const CMediaType* refused : {&otherCompression, &cutBlock, &noSize})
    EXPECT_EQ(DMO_E_TYPE_NOT_ACCEPTED, object->SetInputType(0, refused, 0));

  CMediaType input = CompressedVideo(0x32564D57, encoded.extradata);
  EXPECT_EQ(S_OK, object->SetInputType(0, &input, DMO_SET_TYPEF_TEST_ONLY));
  EXPECT_EQ(DMO_E_TYPE_NOT_SET, object->GetOutputType(0, 0, nullptr)) << "a test sets nothing";
  ASSERT_EQ(S_OK, object->SetInputType(0, &input, 0));
  AM_MEDIA_TYPE output = {};
  ASSERT_EQ(S_OK, object->GetOutputType(0, 0, &output));
  EXPECT_EQ(MEDIASUBTYPE_RGB32, output.subtype);
  ASSERT_EQ(FORMAT_VideoInfo, output.formattype);
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(output.pbFormat);
  EXPECT_EQ(kWidth, info->bmiHeader.biWidth);
  EXPECT_EQ(kHeight, info->bmiHeader.biHeight) << "bottom-up";
  EXPECT_EQ(kFrameTime, info->AvgTimePerFrame);
  EXPECT_EQ(DMO_E_NO_MORE_ITEMS, object->GetOutputType(0, 1, nullptr));
  ASSERT_EQ(S_OK, object->SetOutputType(0, &output, 0));
  FreeMediaType(output);
  DWORD size = 0, alignment = 0;
  ASSERT_EQ(S_OK, object->GetOutputSizeInfo(0, &size, &alignment));
  // 64 * 48 * 4 = 12288 bytes for one RGB32 frame.
  EXPECT_EQ(DWORD(kWidth * kHeight * 4), size);

  std::vector<BYTE> frame(size);
  for (size_t i = 0; i < encoded.packets.size(); ++i) {
    std::vector<BYTE>& packet = encoded.packets[i];
    // The arguments are the memory, its capacity and the bytes already filled: all of them for
    // input, 0 for the output buffer below.
    IMediaBuffer* in = CMediaBuffer::Create(packet.data(), DWORD(packet.size()), DWORD(packet.size()));
    REFERENCE_TIME start = REFERENCE_TIME(i) * kFrameTime;
    ASSERT_EQ(S_OK, object->ProcessInput(0, in, DMO_INPUT_DATA_BUFFERF_SYNCPOINT | DMO_INPUT_DATA_BUFFERF_TIME, start,
                                         0));
    // The decoder holds one undelivered frame at most, so a second input is refused until
    // ProcessOutput has taken the first.
    EXPECT_EQ(DMO_E_NOTACCEPTING, object->ProcessInput(0, in, 0, 0, 0)) << "the frame waits to be taken";
    in->Release();
    // The buffer writes into the memory of frame, which is how a pixel can be checked below.
    IMediaBuffer* out = CMediaBuffer::Create(frame.data(), DWORD(frame.size()), 0);
    DMO_OUTPUT_DATA_BUFFER buffer = {out, 0, 0, 0};
    DWORD status = 0;
    ASSERT_EQ(S_OK, object->ProcessOutput(0, 1, &buffer, &status));
    DWORD length = 0;
    out->GetBufferAndLength(nullptr, &length);
    EXPECT_EQ(size, length);
    EXPECT_EQ(start, buffer.rtTimestamp);
    // The input gave a start but no length, yet the frame carries one: the AvgTimePerFrame of the
    // input type.
    EXPECT_EQ(kFrameTime, buffer.rtTimelength);
    EXPECT_EQ(DWORD(DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT | DMO_OUTPUT_DATA_BUFFERF_TIME |
                    DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH),
              buffer.dwStatus);
    // Studio-range grey: luma 40 + 40 i comes out near (luma - 16) * 255 / 219.
    double expected = (40 + 40 * double(i) - 16) * 255 / 219;
    // Byte 6144 begins row 24 of 256-byte rows. Any colour byte would do, since grey has equal
    // red, green and blue.
    EXPECT_NEAR(expected, frame[size / 2], 4) << "frame " << i;
    // One packet makes one frame, so a second request finds nothing.
    EXPECT_EQ(S_FALSE, object->ProcessOutput(0, 1, &buffer, &status));
    out->Release();
  }
  object->Release();
}

TEST_F(DmoTest, AnAudioDecoderHandsOutWholeBlocksOfPcmInBuffersOfAnySize)
{
  SEncoded encoded = EncodeAudio("wmav2");
  ASSERT_FALSE(encoded.packets.empty());
  IMediaObject* object = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_CWMADecMediaObject, IID_IMediaObject, &object));
  // The first packet's size serves as the block size for the whole stream.
  CMediaType input = CompressedAudio(0x161, encoded, DWORD(encoded.packets[0].size()));
  ASSERT_EQ(S_OK, object->SetInputType(0, &input, 0));
  AM_MEDIA_TYPE output = {};
  ASSERT_EQ(S_OK, object->GetOutputType(0, 0, &output));
  ASSERT_EQ(MEDIASUBTYPE_PCM, output.subtype);
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(output.pbFormat);
  EXPECT_EQ(44100u, wave->nSamplesPerSec);
  EXPECT_EQ(2, wave->nChannels);
  EXPECT_EQ(16, wave->wBitsPerSample);
  ASSERT_EQ(S_OK, object->SetOutputType(0, &output, 0));
  FreeMediaType(output);

  // An odd buffer size: each part is whole blocks, and the parts follow one another in time.
  std::vector<BYTE> pcm(1001);
  size_t total = 0;
  REFERENCE_TIME next = 0;
  bool first = true;
  for (std::vector<BYTE>& packet : encoded.packets) {
    IMediaBuffer* in = CMediaBuffer::Create(packet.data(), DWORD(packet.size()), DWORD(packet.size()));
    // No time flag is given, so the times checked below have to come from the decoder's own
    // running count.
    ASSERT_EQ(S_OK, object->ProcessInput(0, in, DMO_INPUT_DATA_BUFFERF_SYNCPOINT, 0, 0));
    in->Release();
    DMO_OUTPUT_DATA_BUFFER buffer = {};
    // Repeats while the decoder flags that more output of this packet is waiting, since the small
    // buffer takes only part of it.
    do {
      IMediaBuffer* out = CMediaBuffer::Create(pcm.data(), DWORD(pcm.size()), 0);
      buffer = {out, 0, 0, 0};
      DWORD status = 0;
      HRESULT result = object->ProcessOutput(0, 1, &buffer, &status);
      DWORD length = 0;
      out->GetBufferAndLength(nullptr, &length);
      out->Release();
      // A packet may give no output at all; this leaves only the inner loop, and the next packet
      // follows.
      if (result == S_FALSE)
        break;
      ASSERT_EQ(S_OK, result);
      // A block is two channels of 16 bits, 4 bytes, so 1001 bytes hold at most 250 blocks, or
      // 1000 bytes.
      EXPECT_EQ(0u, length % 4);
      if (!first) {
        // Lengths are rounded to 100 ns: 250 blocks last 56689.34 units, so neighbouring parts may
        // differ by one. The check runs across packets too, because next is kept between them.
        EXPECT_NEAR(double(next), double(buffer.rtTimestamp), 1);
      }
      first = false;
      next = buffer.rtTimestamp + buffer.rtTimelength;
      total += length;
    } while (buffer.dwStatus & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE);
  }
  EXPECT_EQ(S_OK, object->Discontinuity(0));
  // A full second is 176400 bytes, and 158760 are required, which allows for samples lost at the
  // ends of the coded stream.
  EXPECT_GT(total, size_t(44100 * 4 * 9 / 10)) << "nearly the whole second";
  object->Release();
}

// A source sending encoded frames through the DMO wrapper filter to the test sink.
TEST_F(DmoTest, TheWrapperFilterDecodesAStreamInAGraph)
{
  SEncoded encoded = EncodeVideo("msmpeg4", 3);
  ASSERT_EQ(3u, encoded.packets.size());
  IGraphBuilder* graph = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_FilterGraph, IID_IGraphBuilder, &graph));
  HRESULT result = S_OK;
  auto* source = new CTestSource(nullptr, &result);
  // The test keeps its own references, so source and sink can still be inspected whatever the
  // graph does with its own.
  source->AddRef();
  auto* sink = new CTestSink(nullptr, &result);
  sink->AddRef();
  // The decoder refuses the first type the source offers and takes the second.
  source->Stream()->Offer({CompressedVideo(0x32564D57, {}), CompressedVideo(0x3334504D, encoded.extradata)});
  // Each frame ends where the next one starts, the same times that the sink must report after
  // decoding.
  std::vector<TestFrame> frames;
  for (size_t i = 0; i < encoded.packets.size(); ++i)
    frames.push_back({REFERENCE_TIME(i) * kFrameTime, REFERENCE_TIME(i + 1) * kFrameTime, encoded.packets[i]});
  source->Stream()->SetFrames(frames);
  IBaseFilter* wrapper = nullptr;
  ASSERT_EQ(S_OK, Create(CLSID_DMOWrapperFilter, IID_IBaseFilter, &wrapper));
  IDMOWrapperFilter* init = nullptr;
  ASSERT_EQ(S_OK, wrapper->QueryInterface(IID_IDMOWrapperFilter, reinterpret_cast<void**>(&init)));
  // Init comes before the pins are looked up, because the media object inside decides which
  // streams the wrapper has.
  ASSERT_EQ(S_OK, init->Init(CLSID_CMpeg43DecMediaObject, DMOCATEGORY_VIDEO_DECODER));
  init->Release();
  ASSERT_EQ(S_OK, graph->AddFilter(source, u"Source"));
  ASSERT_EQ(S_OK, graph->AddFilter(wrapper, u"Decoder"));
  ASSERT_EQ(S_OK, graph->AddFilter(sink, u"Sink"));
  IPin* in = nullptr;
  IPin* out = nullptr;
  ASSERT_EQ(S_OK, wrapper->FindPin(u"in0", &in));
  ASSERT_EQ(S_OK, wrapper->FindPin(u"out0", &out));
  // The input is connected first: without its type the decoder has no output type to offer the
  // sink.
  ASSERT_EQ(S_OK, graph->ConnectDirect(source->GetPin(0), in, nullptr));
  AM_MEDIA_TYPE connected = {};
  ASSERT_EQ(S_OK, in->ConnectionMediaType(&connected));
  EXPECT_EQ(TagSubtype(0x3334504D), connected.subtype);
  FreeMediaType(connected);
  ASSERT_EQ(S_OK, graph->ConnectDirect(out, sink->GetPin(0), nullptr));
  ASSERT_EQ(S_OK, out->ConnectionMediaType(&connected));
  EXPECT_EQ(MEDIASUBTYPE_RGB32, connected.subtype);
  FreeMediaType(connected);

  IMediaControl* control = nullptr;
  ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  HRESULT ran = control->Run();
  ASSERT_TRUE(SUCCEEDED(ran)) << std::hex << ran;
  EXPECT_TRUE(sink->WaitForEnd(5000));
  std::vector<ReceivedSample> samples = sink->Samples();
  ASSERT_EQ(3u, samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // The size is that of a decoded RGB32 picture, so the sink got frames and not the packets
    // sent.
    EXPECT_EQ(kWidth * kHeight * 4, samples[i].size);
    EXPECT_EQ(REFERENCE_TIME(i) * kFrameTime, samples[i].start);
    EXPECT_EQ(REFERENCE_TIME(i + 1) * kFrameTime, samples[i].end);
  }
  // Streaming has to end before the filters and the graph are released.
  control->Stop();
  control->Release();
  in->Release();
  out->Release();
  graph->Release();
  wrapper->Release();
  source->Release();
  sink->Release();
}

} // namespace
