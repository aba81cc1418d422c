// The video decoders: "Video In" of any type, "Video Out" offering video.
#pragma once

#include "CInOutFilter.h"
#include "TFilterLeaf.h"
#include "dshow_dmo.h"

// Gives a family of decoders one shared shape: the base constructor makes the pins, and the leaf
// classes at the end add only the way their filter is found. Most are made by class id through
// ByClass, from the ids defined here; the DMO ones go through AsDmo with a class id and the
// decoder category. A further decoder needs its id, if no header supplies one, and a leaf line of
// its own.
class CVideoDecoderFilter : public CInOutFilter {
public:
  CVideoDecoderFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
  {
    MakePins("Video In", "Video Out", MEDIATYPE_Video);
  }
};

// DEFINE_GUID defines the id where INITGUID is in force and only declares it elsewhere, so some
// unit of the program must define these ids for the link to succeed.
DEFINE_GUID(kAviDecompressorClass, 0xCF49D4E0, 0x1115, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
DEFINE_GUID(kDivxDecoderClass, 0x78766964, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(kDvVideoDecoderClass, 0xB1B77C00, 0xC3E4, 0x11CF, 0xAF, 0x79, 0x00, 0xAA, 0x00, 0xB6, 0x7A, 0x42);
// One filter decodes Indeo 3.2 and 4.4.
DEFINE_GUID(kIndeo4DecoderClass, 0x31345649, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(kIndeo5DecoderClass, 0x30355649, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(kMjpegDecompressorClass, 0x301056D0, 0x6DFF, 0x11D2, 0x9E, 0xEB, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37);
DEFINE_GUID(kMpegVideoDecoderClass, 0xFEB50740, 0x7BEF, 0x11CE, 0x9B, 0xD9, 0x00, 0x00, 0xE2, 0x02, 0x59, 0x9C);
DEFINE_GUID(kMpeg4DecoderClass, 0x82CCD3E0, 0xF71A, 0x11D0, 0x9F, 0xE5, 0x00, 0x60, 0x97, 0x78, 0xEA, 0x66);
DEFINE_GUID(kWMVideoDecoderClass, 0x4FACBBA1, 0xFFD8, 0x4CD7, 0x82, 0x28, 0x61, 0xE2, 0xF6, 0x5C, 0xB1, 0xAE);
DEFINE_GUID(kWMVideoDecoder8Class, 0x521FB373, 0x7654, 0x49F2, 0xBD, 0xB1, 0x0C, 0x6E, 0x66, 0x60, 0x71, 0x4F);

QZ_FILTER_LEAF(CAviDecoder, CVideoDecoderFilter, ByClass(kAviDecompressorClass));
QZ_FILTER_LEAF(CDivxDecoder, CVideoDecoderFilter, ByClass(kDivxDecoderClass));
QZ_FILTER_LEAF(CDvDecoder, CVideoDecoderFilter, ByClass(kDvVideoDecoderClass));
// This leaf and the next use the same class id, so a change to that constant affects both.
QZ_FILTER_LEAF(CIndeo32Decoder, CVideoDecoderFilter, ByClass(kIndeo4DecoderClass));
QZ_FILTER_LEAF(CIndeo44Decoder, CVideoDecoderFilter, ByClass(kIndeo4DecoderClass));
QZ_FILTER_LEAF(CIndeo51Decoder, CVideoDecoderFilter, ByClass(kIndeo5DecoderClass));
QZ_FILTER_LEAF(CMjpegDecoder, CVideoDecoderFilter, ByClass(kMjpegDecompressorClass));
QZ_FILTER_LEAF(CMpeg1Decoder, CVideoDecoderFilter, ByClass(kMpegVideoDecoderClass));
QZ_FILTER_LEAF(CMpeg4Decoder, CVideoDecoderFilter, ByClass(kMpeg4DecoderClass));
// A DMO is not itself a DirectShow filter: it runs inside the DMO wrapper filter, which is
// initialised with the object's class id and a category, the two values given here.
QZ_FILTER_LEAF(CWMVideoDecoderDmo, CVideoDecoderFilter, AsDmo(CLSID_CWMVDecMediaObject, DMOCATEGORY_VIDEO_DECODER));
QZ_FILTER_LEAF(CMpeg4DecoderDmo, CVideoDecoderFilter, AsDmo(CLSID_CMpeg4DecMediaObject, DMOCATEGORY_VIDEO_DECODER));
QZ_FILTER_LEAF(CMpeg43DecoderDmo, CVideoDecoderFilter, AsDmo(CLSID_CMpeg43DecMediaObject, DMOCATEGORY_VIDEO_DECODER));
QZ_FILTER_LEAF(CMpeg4sDecoderDmo, CVideoDecoderFilter, AsDmo(CLSID_CMpeg4sDecMediaObject, DMOCATEGORY_VIDEO_DECODER));
QZ_FILTER_LEAF(CWMVideoDecoder, CVideoDecoderFilter, ByClass(kWMVideoDecoderClass));
QZ_FILTER_LEAF(CWMVideoDecoder8, CVideoDecoderFilter, ByClass(kWMVideoDecoder8Class));
