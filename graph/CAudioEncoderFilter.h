// The audio encoders, installed audio compressors found by name or a DMO: "Audio In" of any
// type, "Audio Out" offering audio.
#pragma once

#include "CInOutFilter.h"
#include "TFilterLeaf.h"

// Makes the pins in the constructor, so the leaves below add nothing but the way their encoder is
// looked up.
class CAudioEncoderFilter : public CInOutFilter {
public:
  CAudioEncoderFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
  {
    MakePins("Audio In", "Audio Out", MEDIATYPE_Audio);
  }
};

DEFINE_GUID(kWMSpeechEncoderDmoClass, 0x67841B03, 0xC689, 0x4188, 0xAD, 0x3F, 0x4C, 0x9E, 0xBE, 0xEC, 0x71, 0x0B);

// The strings from here on are search keys, not labels: they have to agree with the names of the
// installed compressors, and rewording one would make its encoder impossible to find.
QZ_FILTER_LEAF(CPcmAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("PCM"));
// Passes two names, where the other leaves found by name pass one.
QZ_FILTER_LEAF(CMp3AudioEncoder, CAudioEncoderFilter, AsAudioCompressor("MPEG Layer-3", "MP3"));
// The one encoder here identified by class id, so it does not depend on a compressor's name. Its
// category is the encoder one, unlike the decoders' media objects.
QZ_FILTER_LEAF(CWMSpeechEncoderDmo, CAudioEncoderFilter, AsDmo(kWMSpeechEncoderDmoClass, DMOCATEGORY_AUDIO_ENCODER));
QZ_FILTER_LEAF(CALawAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("CCITT A-Law"));
QZ_FILTER_LEAF(CULawAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("CCITT u-Law"));
QZ_FILTER_LEAF(CTrueSpeechAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("DSP Group TrueSpeech"));
QZ_FILTER_LEAF(CAdpcmAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("Microsoft ADPCM"));
QZ_FILTER_LEAF(CG723AudioEncoder, CAudioEncoderFilter, AsAudioCompressor("Microsoft G.723"));
QZ_FILTER_LEAF(CMobileVoiceAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("Mobile Voice"));
QZ_FILTER_LEAF(CWMAudioV2Encoder, CAudioEncoderFilter, AsAudioCompressor("Windows Media Audio V2"));
QZ_FILTER_LEAF(CAceLpNetAudioEncoder, CAudioEncoderFilter, AsAudioCompressor("ACELP.net"));
