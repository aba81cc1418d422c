// Identifiers and interfaces of the layer's writing filters: compressors, converters, the
// multiplexers, the file sinks and the maker's regulator, scaler and sinks.
#pragma once

#include "dshow.h"

struct IWMProfile;

DEFINE_GUID(CLSID_AviDest, 0xE2510970, 0xF137, 0x11CE, 0x8B, 0x67, 0x00, 0xAA, 0x00, 0xA3, 0xF1, 0xA6);
DEFINE_GUID(CLSID_FileWriter, 0x8596E5F0, 0x0DA5, 0x11D0, 0xBD, 0x21, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86);
DEFINE_GUID(CLSID_Colour, 0x1643E180, 0x90F5, 0x11CE, 0x97, 0xD5, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);
DEFINE_GUID(CLSID_ACMWrapper, 0x6A08CF80, 0x0E18, 0x11CF, 0xA2, 0x4D, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67);
DEFINE_GUID(CLSID_WMAsfWriter, 0x7C23220E, 0x55BB, 0x11D3, 0x8B, 0x16, 0x00, 0xC0, 0x4F, 0xB6, 0xBD, 0x3D);
DEFINE_GUID(CLSID_PulseRegulator, 0xC0760CF4, 0xDF79, 0x4CA2, 0xAE, 0x95, 0x2B, 0xDD, 0x32, 0x2E, 0x89, 0x87);
DEFINE_GUID(CLSID_VideoScaler, 0x52F3F833, 0x0B06, 0x4436, 0xAD, 0x59, 0x0D, 0x7D, 0xCE, 0x7A, 0xBE, 0x1F);
DEFINE_GUID(CLSID_Mp3FileSink, 0x9F4D0519, 0xBAD1, 0x488E, 0x9E, 0xAF, 0xCF, 0xB6, 0x8B, 0xC4, 0x46, 0xD2);
DEFINE_GUID(CLSID_WavMultiplexer, 0x34D08FDA, 0xF970, 0x493B, 0xBF, 0x28, 0xA2, 0xC1, 0xB9, 0x60, 0xC6, 0xA6);
// The class of every video compressor; the compressor's moniker says which codec it is.
DEFINE_GUID(CLSID_AVICo, 0xD76E2820, 0x1563, 0x11CF, 0xAC, 0x98, 0x00, 0xAA, 0x00, 0x4C, 0x0F, 0xA9);

DEFINE_GUID(IID_IAMVideoCompression, 0xC6E13343, 0x30AC, 0x11D0, 0xA1, 0x8C, 0x00, 0xA0, 0xC9, 0x11, 0x89, 0x56);
DEFINE_GUID(IID_IAMVfwCompressDialogs, 0xD8D715A3, 0x6E5E, 0x11D0, 0xB3, 0xF0, 0x00, 0xAA, 0x00, 0x37, 0x61, 0xC5);
DEFINE_GUID(IID_IConfigInterleaving, 0xBEE3D220, 0x157B, 0x11D0, 0xBD, 0x23, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86);
DEFINE_GUID(IID_IFileSinkFilter, 0xA2104830, 0x7C70, 0x11CF, 0x8B, 0xCE, 0x00, 0xAA, 0x00, 0xA3, 0xF1, 0xA6);
DEFINE_GUID(IID_IConfigAsfWriter, 0x45086030, 0xF7E4, 0x486A, 0xB5, 0x04, 0x82, 0x6B, 0xB5, 0x79, 0x2A, 0x3B);
DEFINE_GUID(IID_IConfigAsfWriter2, 0x7989CCAA, 0x53F0, 0x44F0, 0x88, 0x4A, 0xF3, 0xB0, 0x3F, 0x6A, 0xE0, 0x66);
DEFINE_GUID(IID_IPulseRegulator, 0x1256E0B1, 0x6CE1, 0x4AA1, 0x92, 0xE2, 0x48, 0x4B, 0xDD, 0x1E, 0xB3, 0x7D);
DEFINE_GUID(IID_IVideoScaler, 0x45393B69, 0x0850, 0x42B8, 0xA4, 0xF1, 0x2C, 0xCF, 0x36, 0xA6, 0x7E, 0x78);
DEFINE_GUID(IID_IPassTime, 0x5C814437, 0x90B8, 0x4B9F, 0xBB, 0xD1, 0xFA, 0xB2, 0xBA, 0xD1, 0x1C, 0x38);

DEFINE_GUID(MEDIASUBTYPE_Avi, 0xE436EB88, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
DEFINE_GUID(MEDIASUBTYPE_WAVE, 0xE436EB8B, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);

typedef enum {
  VfwCompressDialog_Config = 0x01,
  VfwCompressDialog_About = 0x02,
  VfwCompressDialog_QueryConfig = 0x04,
  VfwCompressDialog_QueryAbout = 0x08
} VfwCompressDialogs;

#define CompressionCaps_CanQuality 0x01
#define CompressionCaps_CanCrunch 0x02
#define CompressionCaps_CanKeyFrame 0x04
#define CompressionCaps_CanBFrame 0x08
#define CompressionCaps_CanWindow 0x10

typedef enum { INTERLEAVE_NONE = 0, INTERLEAVE_CAPTURE, INTERLEAVE_FULL, INTERLEAVE_NONE_BUFFERED } InterleavingMode;

struct IAMVideoCompression : public IUnknown {
  STDMETHOD(put_KeyFrameRate)(long rate) PURE;
  STDMETHOD(get_KeyFrameRate)(long* rate) PURE;
  STDMETHOD(put_PFramesPerKeyFrame)(long frames) PURE;
  STDMETHOD(get_PFramesPerKeyFrame)(long* frames) PURE;
  STDMETHOD(put_Quality)(double quality) PURE;
  STDMETHOD(get_Quality)(double* quality) PURE;
  STDMETHOD(put_WindowSize)(ULONGLONG windowSize) PURE;
  STDMETHOD(get_WindowSize)(ULONGLONG* windowSize) PURE;
  STDMETHOD(GetInfo)(LPWSTR version, int* versionLength, LPWSTR description, int* descriptionLength,
                     long* defaultKeyFrameRate, long* defaultPFramesPerKey, double* defaultQuality,
                     long* capabilities) PURE;
  STDMETHOD(OverrideKeyFrame)(long frame) PURE;
  STDMETHOD(OverrideFrameSize)(long frame, long size) PURE;
};

struct IAMVfwCompressDialogs : public IUnknown {
  STDMETHOD(ShowDialog)(int dialog, HWND parent) PURE;
  STDMETHOD(GetState)(LPVOID state, int* size) PURE;
  STDMETHOD(SetState)(LPVOID state, int size) PURE;
  STDMETHOD(SendDriverMessage)(int message, long param1, long param2) PURE;
};

struct IConfigInterleaving : public IUnknown {
  STDMETHOD(put_Mode)(InterleavingMode mode) PURE;
  STDMETHOD(get_Mode)(InterleavingMode* mode) PURE;
  STDMETHOD(put_Interleaving)(const REFERENCE_TIME* leaving, const REFERENCE_TIME* preroll) PURE;
  STDMETHOD(get_Interleaving)(REFERENCE_TIME* leaving, REFERENCE_TIME* preroll) PURE;
};

struct IFileSinkFilter : public IUnknown {
  STDMETHOD(SetFileName)(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) PURE;
  // The name is task memory the caller frees; the type is filled when not NULL.
  STDMETHOD(GetCurFile)(LPOLESTR* fileName, AM_MEDIA_TYPE* type) PURE;
};

struct IConfigAsfWriter : public IUnknown {
  STDMETHOD(ConfigureFilterUsingProfileId)(DWORD profileId) PURE;
  STDMETHOD(GetCurrentProfileId)(DWORD* profileId) PURE;
  STDMETHOD(ConfigureFilterUsingProfileGuid)(REFGUID profile) PURE;
  STDMETHOD(GetCurrentProfileGuid)(GUID* profile) PURE;
  // The writer keeps a copy of the profile; the caller may change or release its own.
  STDMETHOD(ConfigureFilterUsingProfile)(IWMProfile* profile) PURE;
  STDMETHOD(GetCurrentProfile)(IWMProfile** profile) PURE;
  STDMETHOD(SetIndexMode)(BOOL index) PURE;
  STDMETHOD(GetIndexMode)(BOOL* index) PURE;
};

typedef enum { AM_CONFIGASFWRITER_PARAM_AUTOINDEX = 1, AM_CONFIGASFWRITER_PARAM_MULTIPASS, AM_CONFIGASFWRITER_PARAM_DONTCOMPRESS } _AM_ASFWRITERCONFIG_PARAM;

struct IConfigAsfWriter2 : public IConfigAsfWriter {
  STDMETHOD(StreamNumFromPin)(IPin* pin, WORD* streamNumber) PURE;
  STDMETHOD(SetParam)(DWORD param, DWORD value1, DWORD value2) PURE;
  STDMETHOD(GetParam)(DWORD param, DWORD* value1, DWORD* value2) PURE;
  STDMETHOD(ResetMultiPassState)() PURE;
};

// The maker's regulator: re-times one sample per picture into a stream of constant rate.
struct IPulseRegulator : public IUnknown {
  // Frames per second of the output; 0 gives 29.97.
  STDMETHOD(SetFrameRate)(double framesPerSecond) PURE;
  STDMETHOD(GetFrameRate)(double* framesPerSecond) PURE;
  // With marking on, a frame that repeats the one before is sent as a zero-length sample.
  STDMETHOD(SetMarkRepeats)(bool mark) PURE;
};

// The maker's scaler: resizes frames and fits one aspect ratio into another.
struct IVideoScaler : public IUnknown {
  STDMETHOD(SetUseInputSize)(bool useInputSize) PURE;
  STDMETHOD(SetWidth)(unsigned short width) PURE;
  STDMETHOD(SetHeight)(unsigned short height) PURE;
  // With the automatic flag on, the ratio is the stream's own (width over height).
  STDMETHOD(SetAutoInputAspect)(bool automatic) PURE;
  STDMETHOD(SetAutoOutputAspect)(bool automatic) PURE;
  STDMETHOD(SetInputAspectRatio)(double ratio) PURE;
  STDMETHOD(SetOutputAspectRatio)(double ratio) PURE;
  // 0 scale to fit, 1 pan and scan, 2 letterbox.
  STDMETHOD(SetScaling)(DWORD scaling) PURE;
};

// The maker's sinks answer how much of the stream, in seconds, has passed through them.
struct IPassTime : public IUnknown {
  STDMETHOD(GetPassTime)(double* seconds) PURE;
};
