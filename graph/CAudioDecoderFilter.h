// The audio decoders: "Audio In" of any type, "Audio Out" offering audio.
#pragma once

#include "CInOutFilter.h"
#include "TFilterLeaf.h"
#include "dshow_dmo.h"
#include "dshow_writers.h"

// Gives the decoders below the same pair of pins, so that a leaf differs from the others only in
// its name and in how its filter is found.
class CAudioDecoderFilter : public CInOutFilter {
public:
  CAudioDecoderFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
  {
    MakePins("Audio In", "Audio Out", MEDIATYPE_Audio);
  }
};

// These class ids are spelled out here, while those of the ACM wrapper and the two media objects
// come from the included headers.
DEFINE_GUID(kMp3DecoderClass, 0x38BE3000, 0xDBF4, 0x11D0, 0x86, 0x0E, 0x00, 0xA0, 0x24, 0xCF, 0xEF, 0x6D);
DEFINE_GUID(kMpegAudioDecoderClass, 0x4A2286E0, 0x7BEF, 0x11CE, 0x9B, 0xD9, 0x00, 0x00, 0xE2, 0x02, 0x59, 0x9C);
DEFINE_GUID(kAceLpNetDecoderClass, 0x4009F700, 0xAEBA, 0x11D1, 0x83, 0x44, 0x00, 0xC0, 0x4F, 0xB9, 0x2E, 0xB7);
DEFINE_GUID(kWMAudioDecoderClass, 0x22E24591, 0x49D0, 0x11D2, 0xBB, 0x50, 0x00, 0x60, 0x08, 0x32, 0x00, 0x64);

// The ACM wrapper converts between the audio formats of the installed audio codecs.
QZ_FILTER_LEAF(CAcmAudioDecoder, CAudioDecoderFilter, ByClass(CLSID_ACMWrapper));
QZ_FILTER_LEAF(CMp3AudioDecoder, CAudioDecoderFilter, ByClass(kMp3DecoderClass));
QZ_FILTER_LEAF(CMpegAudioDecoder, CAudioDecoderFilter, ByClass(kMpegAudioDecoderClass));
// A media object is not a filter itself and runs inside the DMO wrapper filter, which needs the
// category along with the class id.
QZ_FILTER_LEAF(CWMAudioDecoderDmo, CAudioDecoderFilter, AsDmo(CLSID_CWMADecMediaObject, DMOCATEGORY_AUDIO_DECODER));
QZ_FILTER_LEAF(CWMSpeechDecoderDmo, CAudioDecoderFilter, AsDmo(CLSID_CWMSPDecMediaObject, DMOCATEGORY_AUDIO_DECODER));
QZ_FILTER_LEAF(CAceLpNetAudioDecoder, CAudioDecoderFilter, ByClass(kAceLpNetDecoderClass));
// A separate choice from CWMAudioDecoderDmo above: this one is created by class id as a filter,
// not as a media object.
QZ_FILTER_LEAF(CWMAudioDecoder, CAudioDecoderFilter, ByClass(kWMAudioDecoderClass));
