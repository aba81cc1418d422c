/*
 * Creates splitter, multiplexer, decoder and encoder filters from a type number, using one table
 * per family. Each public Create method passes its table to CreateLeaf, which finds the row of the
 * type and calls that row's maker. The four dialog methods go through AskVideoCodec, which creates
 * a video encoder without a graph, puts one question to it and discards it. New filters are
 * returned as plain pointers that the caller has to delete.
 */
#include "UFilterUtils.h"

#include "CAudioDecoderFilter.h"
#include "CAudioEncoderFilter.h"
#include "CMultiplexerFilter.h"
#include "CSplitterFilter.h"
#include "CVideoDecoderFilter.h"
#include "CVideoEncoderFilter.h"

#include <memory>

namespace {

// Ties a type to the name its filter is given and to the function that builds it. The family is a
// parameter, so a table can only hold makers that return that family.
template <class TFamily, class TType>
struct SLeafRow {
  TType type;
  const char* name;
  TFamily* (*make)(CDirectShowGraph* graph, const char* name);
};

// A constructor has no address to store in a table, so each leaf class gets an instance of this
// function instead. TLeaf must derive from TFamily and take a graph and a name.
template <class TFamily, class TLeaf>
TFamily* Make(CDirectShowGraph* graph, const char* name)
{
  return new TLeaf(graph, name);
}

// In this and the following tables the number must agree with the value of the enumerator, as rows
// are found by comparing it. Numbers may be missing: type 4 has no splitter row, so asking for it
// gives NULL.
const SLeafRow<CSplitterFilter, ESplitterType> kSplitters[] = {
    {ESplitterType(1), "AVI Splitter", Make<CSplitterFilter, CAviSplitter>},
    {ESplitterType(2), "MPEG-1 Splitter", Make<CSplitterFilter, CMpeg1Splitter>},
    {ESplitterType(3), "MPEG-2 Splitter", Make<CSplitterFilter, CMpeg2Splitter>},
    {ESplitterType(5), "WAV Parser", Make<CSplitterFilter, CWavParser>},
    {ESplitterType(8), "DV Splitter", Make<CSplitterFilter, CDvLiveSplitter>},
};

// Types 2 and 3 can be split but have no multiplexer here.
const SLeafRow<CMultiplexerFilter, ESplitterType> kMultiplexers[] = {
    {ESplitterType(1), "AVI Mux", Make<CMultiplexerFilter, CAviMultiplexer>},
    {ESplitterType(5), "WAV Muax", Make<CMultiplexerFilter, CWavMultiplexer>},
    {ESplitterType(8), "DV Mux", Make<CMultiplexerFilter, CDvMultiplexer>},
};

// The rows cover a different set of types than kVideoEncoders: only 4 to 9 stand in both, so being
// able to decode a type does not mean it can be encoded.
const SLeafRow<CVideoDecoderFilter, EVideoType> kVideoDecoders[] = {
    {EVideoType(3), "Avi Decoder", Make<CVideoDecoderFilter, CAviDecoder>},
    {EVideoType(4), "Divx Decoder", Make<CVideoDecoderFilter, CDivxDecoder>},
    {EVideoType(5), "DV Decoder", Make<CVideoDecoderFilter, CDvDecoder>},
    {EVideoType(6), "Indeo 32 Decoder", Make<CVideoDecoderFilter, CIndeo32Decoder>},
    {EVideoType(7), "Indeo 44 Decoder", Make<CVideoDecoderFilter, CIndeo44Decoder>},
    {EVideoType(8), "Indeo 51 Decoder", Make<CVideoDecoderFilter, CIndeo51Decoder>},
    {EVideoType(9), "Mjpeg Decoder", Make<CVideoDecoderFilter, CMjpegDecoder>},
    {EVideoType(10), "MPEG-1 Decoder", Make<CVideoDecoderFilter, CMpeg1Decoder>},
    {EVideoType(12), "MPEG-4 Decoder", Make<CVideoDecoderFilter, CMpeg4Decoder>},
    {EVideoType(13), "WM Video Decoder DMO", Make<CVideoDecoderFilter, CWMVideoDecoderDmo>},
    {EVideoType(17), "MPEG-4 Decoder DMO", Make<CVideoDecoderFilter, CMpeg4DecoderDmo>},
    {EVideoType(18), "MPEG-43 Decoder DMO", Make<CVideoDecoderFilter, CMpeg43DecoderDmo>},
    {EVideoType(19), "MPEG-4s Decoder DMO", Make<CVideoDecoderFilter, CMpeg4sDecoderDmo>},
};

// Types 3 and 8 share one decoder class and name; the filter built does not tell which of them was
// asked for.
const SLeafRow<CAudioDecoderFilter, EAudioType> kAudioDecoders[] = {
    {EAudioType(3), "ACM Converter", Make<CAudioDecoderFilter, CAcmAudioDecoder>},
    {EAudioType(4), "MP3 Decoder", Make<CAudioDecoderFilter, CMp3AudioDecoder>},
    {EAudioType(5), "MPEG Audio Decoder", Make<CAudioDecoderFilter, CMpegAudioDecoder>},
    {EAudioType(6), "WM Audio Decoder DMO", Make<CAudioDecoderFilter, CWMAudioDecoderDmo>},
    {EAudioType(7), "WM Speech Decoder DMO", Make<CAudioDecoderFilter, CWMSpeechDecoderDmo>},
    {EAudioType(8), "ACM Converter", Make<CAudioDecoderFilter, CAcmAudioDecoder>},
    {EAudioType(16), "ACELP.Net Decoder", Make<CAudioDecoderFilter, CAceLpNetAudioDecoder>},
};

// This table also limits the dialog methods, which reach a codec through CreateVideoEncoder: a
// type without a row here, such as 13, has no dialogs.
const SLeafRow<CVideoEncoderFilter, EVideoType> kVideoEncoders[] = {
    {EVideoType(4), "Divx Encoder", Make<CVideoEncoderFilter, CDivxEncoder>},
    {EVideoType(5), "DV Encoder", Make<CVideoEncoderFilter, CDvEncoder>},
    {EVideoType(6), "Indeo 32 Encoder", Make<CVideoEncoderFilter, CIndeo32Encoder>},
    {EVideoType(7), "Indeo 44 Encoder", Make<CVideoEncoderFilter, CIndeo44Encoder>},
    {EVideoType(8), "Indeo 51 Encoder", Make<CVideoEncoderFilter, CIndeo51Encoder>},
    {EVideoType(9), "Mjpeg Encoder", Make<CVideoEncoderFilter, CMjpegEncoder>},
    {EVideoType(14), "Cinepak Encoder", Make<CVideoEncoderFilter, CCinepakEncoder>},
    {EVideoType(15), "Microsoft RLE Encoder", Make<CVideoEncoderFilter, CRleEncoder>},
    {EVideoType(16), "Microsoft Video 1 Encoder", Make<CVideoEncoderFilter, CVideo1Encoder>},
};

// Only types 4, 7 and 16 also have a row in kAudioDecoders.
const SLeafRow<CAudioEncoderFilter, EAudioType> kAudioEncoders[] = {
    {EAudioType(2), "PCM Encoder", Make<CAudioEncoderFilter, CPcmAudioEncoder>},
    {EAudioType(4), "MP3 Encoder", Make<CAudioEncoderFilter, CMp3AudioEncoder>},
    {EAudioType(7), "WM Speech Encoder DMO", Make<CAudioEncoderFilter, CWMSpeechEncoderDmo>},
    {EAudioType(9), "CCITT-a-Law Encoder", Make<CAudioEncoderFilter, CALawAudioEncoder>},
    {EAudioType(10), "CCITT-u-Law Encoder", Make<CAudioEncoderFilter, CULawAudioEncoder>},
    {EAudioType(11), "DSP Group TrueSpeech Encoder", Make<CAudioEncoderFilter, CTrueSpeechAudioEncoder>},
    {EAudioType(12), "Microsoft ADPCM Encoder", Make<CAudioEncoderFilter, CAdpcmAudioEncoder>},
    {EAudioType(13), "Microsoft G723 Encoder", Make<CAudioEncoderFilter, CG723AudioEncoder>},
    {EAudioType(14), "Mobile Voice Encoder", Make<CAudioEncoderFilter, CMobileVoiceAudioEncoder>},
    {EAudioType(15), "WM Audio V2 Encoder", Make<CAudioEncoderFilter, CWMAudioV2Encoder>},
    {EAudioType(16), "ACELP.Net Encoder", Make<CAudioEncoderFilter, CAceLpNetAudioEncoder>},
};

template <class TFamily, class TType, size_t N>
TFamily* CreateLeaf(const SLeafRow<TFamily, TType> (&rows)[N], CDirectShowGraph* graph, TType type,
                    unsigned short index)
{
  // Each type has one candidate, numbered 0. A caller that tries rising indexes gets NULL from 1
  // on.
  if (index != 0)
    return nullptr;
  // The first matching row wins, so a second row for the same type would never be reached.
  // Splitter type 5 passes the rows of 1, 2 and 3 and stops at the fourth, which makes a
  // CWavParser called "WAV Parser".
  for (const SLeafRow<TFamily, TType>& row : rows) {
    if (row.type == type)
      return row.make(graph, row.name);
  }
  return nullptr;
}

// Loads the codec outside any graph, asks it and unloads it; false when it is not installed.
// The prompts have no parent window.
bool AskVideoCodec(EVideoType type, bool (*question)(CVideoEncoderFilter& encoder))
{
  // The object is deleted on every way out, also when Create fails and the function returns early.
  std::unique_ptr<CVideoEncoderFilter> encoder(UFilterUtils::CreateVideoEncoder(nullptr, type, 0));
  if (!encoder || !encoder->Create())
    return false;
  bool answer = question(*encoder);
  // The question needs the encoder as Create left it, so Release comes after the answer is taken
  // and before the object is deleted.
  encoder->Release();
  return answer;
}

} // namespace

// This and the five methods below differ only in the table; CreateLeaf deduces the family, the
// type and the number of rows from it. NULL means an unlisted type or an index other than 0.
CSplitterFilter* UFilterUtils::CreateSplitter(CDirectShowGraph* graph, ESplitterType type, unsigned short index)
{
  return CreateLeaf(kSplitters, graph, type, index);
}

CMultiplexerFilter* UFilterUtils::CreateMultiplexer(CDirectShowGraph* graph, ESplitterType type, unsigned short index)
{
  return CreateLeaf(kMultiplexers, graph, type, index);
}

CVideoDecoderFilter* UFilterUtils::CreateVideoDecoder(CDirectShowGraph* graph, EVideoType type, unsigned short index)
{
  return CreateLeaf(kVideoDecoders, graph, type, index);
}

CAudioDecoderFilter* UFilterUtils::CreateAudioDecoder(CDirectShowGraph* graph, EAudioType type, unsigned short index)
{
  return CreateLeaf(kAudioDecoders, graph, type, index);
}

// The graph may be NULL, as AskVideoCodec passes it when it needs the codec alone.
CVideoEncoderFilter* UFilterUtils::CreateVideoEncoder(CDirectShowGraph* graph, EVideoType type, unsigned short index)
{
  return CreateLeaf(kVideoEncoders, graph, type, index);
}

CAudioEncoderFilter* UFilterUtils::CreateAudioEncoder(CDirectShowGraph* graph, EAudioType type, unsigned short index)
{
  return CreateLeaf(kAudioEncoders, graph, type, index);
}

// False has two meanings: the codec has no such dialog, or it could not be created at all. The
// lambda must stay without captures, or it would no longer convert to the plain function pointer
// AskVideoCodec takes.
bool UFilterUtils::HasAboutDialog(EVideoType type)
{
  return AskVideoCodec(type, [](CVideoEncoderFilter& encoder) { return encoder.HasAboutDialog(); });
}

// Creates and releases the encoder anew on each call, so the answer is worth keeping if it is
// needed often.
bool UFilterUtils::HasSettingDialog(EVideoType type)
{
  return AskVideoCodec(type, [](CVideoEncoderFilter& encoder) { return encoder.HasSettingDialog(); });
}

// The answer is dropped: for a codec that cannot be created nothing is shown and the caller is not
// told.
void UFilterUtils::PromptVideoAbout(EVideoType type)
{
  AskVideoCodec(type, [](CVideoEncoderFilter& encoder) { return encoder.PromptAboutDialog(nullptr); });
}

// The encoder that shows the dialog is a temporary one, not a filter of any running graph, and it
// is gone when this returns.
void UFilterUtils::PromptVideoSetting(EVideoType type)
{
  AskVideoCodec(type, [](CVideoEncoderFilter& encoder) { return encoder.PromptSettingDialog(nullptr); });
}
