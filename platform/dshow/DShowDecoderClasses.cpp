// The decoders that the layer serves by class identifier, each with the codecs it takes.
#include "CDecoderFilter.h"
#include "LayerDecoders.h"
#include "LayerFilterFactory.h"
#include "dshow_decoders.h"
#include "dshow_writers.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

// Packs the first character into the lowest byte, the order a code has in little-endian memory:
// "MJPG" becomes 0x47504A4D. The BYTE casts keep a negative char from sign-extending over the
// other bytes, and the char[5] reference admits only arrays of four characters plus a terminator.
constexpr DWORD FourCC(const char (&code)[5])
{
  return DWORD(BYTE(code[0])) | DWORD(BYTE(code[1])) << 8 | DWORD(BYTE(code[2])) << 16 | DWORD(BYTE(code[3])) << 24;
}

const SDmoCompression kMjpeg[] = {{FourCC("MJPG"), AV_CODEC_ID_MJPEG}};
const SDmoCompression kDv[] = {
  {FourCC("dvsd"), AV_CODEC_ID_DVVIDEO}, {FourCC("dvsl"), AV_CODEC_ID_DVVIDEO}, {FourCC("dvhd"), AV_CODEC_ID_DVVIDEO}};
const SDmoCompression kMpegVideo[] = {
  {FourCC("mpg1"), AV_CODEC_ID_MPEG1VIDEO}, {FourCC("MPEG"), AV_CODEC_ID_MPEG1VIDEO}, {FourCC("mpg2"), AV_CODEC_ID_MPEG2VIDEO}};
// FourCC keeps letter case, so "DIVX" and "divx" are different numbers and each spelling needs its
// own entry.
const SDmoCompression kDivx[] = {{FourCC("DIVX"), AV_CODEC_ID_MPEG4}, {FourCC("divx"), AV_CODEC_ID_MPEG4},
                                 {FourCC("DX50"), AV_CODEC_ID_MPEG4}, {FourCC("XVID"), AV_CODEC_ID_MPEG4},
                                 {FourCC("xvid"), AV_CODEC_ID_MPEG4}, {FourCC("FMP4"), AV_CODEC_ID_MPEG4}};
// These are the three Microsoft variants, which FFmpeg decodes as codecs separate from the
// AV_CODEC_ID_MPEG4 of kDivx.
const SDmoCompression kMpeg4[] = {
  {FourCC("MPG4"), AV_CODEC_ID_MSMPEG4V1}, {FourCC("MP42"), AV_CODEC_ID_MSMPEG4V2}, {FourCC("MP43"), AV_CODEC_ID_MSMPEG4V3}};
// Indeo 3 has no decoder entry of its own; its two codes are served here beside Indeo 4.
const SDmoCompression kIndeo4[] = {
  {FourCC("IV31"), AV_CODEC_ID_INDEO3}, {FourCC("IV32"), AV_CODEC_ID_INDEO3}, {FourCC("IV41"), AV_CODEC_ID_INDEO4}};
const SDmoCompression kIndeo5[] = {{FourCC("IV50"), AV_CODEC_ID_INDEO5}};
// The AVI decompressor takes what the installed video compressors write, and the codecs of
// the specific decoders.
const SDmoCompression kAvi[] = {
  {FourCC("MJPG"), AV_CODEC_ID_MJPEG},      {FourCC("dvsd"), AV_CODEC_ID_DVVIDEO},   {FourCC("DIVX"), AV_CODEC_ID_MPEG4},
  {FourCC("XVID"), AV_CODEC_ID_MPEG4},      {FourCC("DX50"), AV_CODEC_ID_MPEG4},     {FourCC("MP42"), AV_CODEC_ID_MSMPEG4V2},
  {FourCC("MP43"), AV_CODEC_ID_MSMPEG4V3},  {FourCC("MSVC"), AV_CODEC_ID_MSVIDEO1},  {FourCC("CRAM"), AV_CODEC_ID_MSVIDEO1},
  {FourCC("cvid"), AV_CODEC_ID_CINEPAK},    {FourCC("IV32"), AV_CODEC_ID_INDEO3},    {FourCC("IV41"), AV_CODEC_ID_INDEO4},
  {FourCC("IV50"), AV_CODEC_ID_INDEO5},     {FourCC("mpg1"), AV_CODEC_ID_MPEG1VIDEO}};
// Audio codecs are keyed by wave format tag instead of a four-character code.
const SDmoCompression kMp3[] = {{0x0055, AV_CODEC_ID_MP3}};
const SDmoCompression kMpegAudio[] = {{0x0050, AV_CODEC_ID_MP2}, {0x0055, AV_CODEC_ID_MP3}};

// N is deduced from the table, so the stored count follows when a codec is added. The result
// refers to the table without copying its entries, so the table must outlive it; the ones here are
// static.
template <size_t N>
constexpr SDecoderClass Decoder(const CLSID* clsid, bool video, const SDmoCompression (&codecs)[N], const TCHAR* name)
{
  return {{clsid, nullptr, video, codecs, int(N)}, name};
}

const SDecoderClass kMjpegDecompressor = Decoder(&CLSID_MjpegDec, true, kMjpeg, NAME("MJPEG Decompressor"));
const SDecoderClass kDvDecoder = Decoder(&CLSID_DVVideoCodec, true, kDv, NAME("DV Video Decoder"));
const SDecoderClass kMpegVideoDecoder = Decoder(&CLSID_CMpegVideoCodec, true, kMpegVideo, NAME("MPEG Video Decoder"));
const SDecoderClass kDivxDecoder = Decoder(&CLSID_DivxDecoder, true, kDivx, NAME("MPEG-4 Decoder"));
const SDecoderClass kMpeg4Decoder = Decoder(&CLSID_Mpeg4Decoder, true, kMpeg4, NAME("MPEG-4 Version 3 Decoder"));
const SDecoderClass kIndeo4Decoder = Decoder(&CLSID_Indeo4Decoder, true, kIndeo4, NAME("Indeo Video 4 Decoder"));
const SDecoderClass kIndeo5Decoder = Decoder(&CLSID_Indeo5Decoder, true, kIndeo5, NAME("Indeo Video 5 Decoder"));
const SDecoderClass kAviDecompressor = Decoder(&CLSID_AVIDec, true, kAvi, NAME("AVI Decompressor"));
const SDecoderClass kMp3Decoder = Decoder(&CLSID_Mp3Decoder, false, kMp3, NAME("MPEG Layer-3 Decoder"));
const SDecoderClass kMpegAudioDecoder = Decoder(&CLSID_CMpegAudioCodec, false, kMpegAudio, NAME("MPEG Audio Decoder"));

// The class table's creation functions have no parameter for a descriptor, so its address is a
// template argument. Each descriptor thereby gets its own function and its own filter type.
template <const SDecoderClass* TClass>
HRESULT CreateDecoder(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<TDecoderFilter<TClass>>(outer, iid, object);
}

// In the order Connect tries them.
const SDecoderClass* const kDecoders[] = {&kMjpegDecompressor, &kDvDecoder,     &kMpegVideoDecoder, &kDivxDecoder,
                                          &kMpeg4Decoder,      &kIndeo4Decoder, &kIndeo5Decoder,    &kAviDecompressor,
                                          &kMp3Decoder,        &kMpegAudioDecoder};

// Serves creation by class identifier, while kDecoders serves Connect; a new decoder needs an
// entry in both. The order differs: the AVI decompressor is first here but eighth there, behind
// the specific video decoders.
const QZ_CLASS_ENTRY kDecoderClasses[] = {
  {&CLSID_AVIDec, CreateDecoder<&kAviDecompressor>},
  {&CLSID_MjpegDec, CreateDecoder<&kMjpegDecompressor>},
  {&CLSID_DVVideoCodec, CreateDecoder<&kDvDecoder>},
  {&CLSID_CMpegVideoCodec, CreateDecoder<&kMpegVideoDecoder>},
  {&CLSID_DivxDecoder, CreateDecoder<&kDivxDecoder>},
  {&CLSID_Mpeg4Decoder, CreateDecoder<&kMpeg4Decoder>},
  {&CLSID_Indeo4Decoder, CreateDecoder<&kIndeo4Decoder>},
  {&CLSID_Indeo5Decoder, CreateDecoder<&kIndeo5Decoder>},
  {&CLSID_Mp3Decoder, CreateDecoder<&kMp3Decoder>},
  {&CLSID_CMpegAudioCodec, CreateDecoder<&kMpegAudioDecoder>},
};

// Registration happens while this file's statics are initialised, and the comma expression
// supplies the bool.
const bool sRegistered = (QzRegisterClasses(kDecoderClasses, int(std::size(kDecoderClasses))), true);

} // namespace

// Appends to whatever the caller's list already holds, without clearing it: one converter and ten
// decoders, so an empty list ends with eleven entries.
void ListLayerIntermediates(std::vector<CRegisteredFilter>& filters)
{
  // Every entry gets the same merit, so merit cannot rank them and their position in the list
  // carries the preference.
  auto add = [&filters](REFCLSID clsid, const char* name) {
    filters.emplace_back();
    filters.back().clsid = clsid;
    filters.back().name = name;
    filters.back().merit = MERIT_NORMAL;
  };
  // Added by hand because the converter has no decoder descriptor and so is not in kDecoders.
  add(CLSID_Colour, "Color Space Converter");
  for (const SDecoderClass* decoder : kDecoders)
    add(*decoder->entry.clsid, decoder->name);
}
