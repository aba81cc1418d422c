// Media objects: a codec with input and output streams that works on buffers handed to it
// (IMediaObject, IMediaBuffer), and the media objects the layer has installed. The DMO
// wrapper filter (dshow_devices.h) turns one of them into a filter.
#pragma once

#include "dshow.h"

typedef AM_MEDIA_TYPE DMO_MEDIA_TYPE;

DEFINE_GUID(IID_IMediaBuffer, 0x59EFF8B9, 0x938C, 0x4A26, 0x82, 0xF2, 0x95, 0xCB, 0x84, 0xCD, 0xC8, 0x37);
DEFINE_GUID(IID_IMediaObject, 0xD8AD0F58, 0x5494, 0x4102, 0x97, 0xC5, 0xEC, 0x79, 0x8E, 0x59, 0xBC, 0xF4);

// The media objects of the Windows Media and MPEG-4 codecs.
DEFINE_GUID(CLSID_CWMVDecMediaObject, 0x82D353DF, 0x90BD, 0x4382, 0x8B, 0xC2, 0x3F, 0x61, 0x92, 0xB7, 0x6E, 0x34);
DEFINE_GUID(CLSID_CMpeg4DecMediaObject, 0xF371728A, 0x6052, 0x4D47, 0x82, 0x7C, 0xD0, 0x39, 0x33, 0x5D, 0xFE, 0x0A);
DEFINE_GUID(CLSID_CMpeg43DecMediaObject, 0xCBA9E78E, 0x49A3, 0x49EA, 0x93, 0xD4, 0x6B, 0xCB, 0xA8, 0xC4, 0xDE, 0x07);
DEFINE_GUID(CLSID_CMpeg4sDecMediaObject, 0x2A11BAE2, 0xFE6E, 0x4249, 0x86, 0x4B, 0x9E, 0x9E, 0xD6, 0xE8, 0xDB, 0xC2);
DEFINE_GUID(CLSID_CWMADecMediaObject, 0x2EEB4ADF, 0x4578, 0x4D10, 0xBC, 0xA7, 0xBB, 0x95, 0x5F, 0x56, 0x32, 0x0A);
DEFINE_GUID(CLSID_CWMSPDecMediaObject, 0x874131CB, 0x4ECC, 0x443B, 0x89, 0x48, 0x74, 0x6B, 0x89, 0x59, 0x5D, 0x20);
DEFINE_GUID(CLSID_CWMSPEncMediaObject, 0x67841B03, 0xC689, 0x4188, 0xAD, 0x3F, 0x4C, 0x9E, 0xBE, 0xEC, 0x71, 0x0B);

#define DMO_E_INVALIDSTREAMINDEX ((HRESULT)0x80040201)
#define DMO_E_INVALIDTYPE ((HRESULT)0x80040202)
#define DMO_E_TYPE_NOT_SET ((HRESULT)0x80040203)
#define DMO_E_NOTACCEPTING ((HRESULT)0x80040204)
#define DMO_E_TYPE_NOT_ACCEPTED ((HRESULT)0x80040205)
#define DMO_E_NO_MORE_ITEMS ((HRESULT)0x80040206)

enum _DMO_INPUT_DATA_BUFFER_FLAGS {
  DMO_INPUT_DATA_BUFFERF_SYNCPOINT = 0x1,
  DMO_INPUT_DATA_BUFFERF_TIME = 0x2,
  DMO_INPUT_DATA_BUFFERF_TIMELENGTH = 0x4,
};

enum _DMO_OUTPUT_DATA_BUFFER_FLAGS {
  DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT = 0x1,
  DMO_OUTPUT_DATA_BUFFERF_TIME = 0x2,
  DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH = 0x4,
  DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE = 0x01000000,
};

enum _DMO_INPUT_STATUS_FLAGS {
  DMO_INPUT_STATUSF_ACCEPT_DATA = 0x1,
};

enum _DMO_SET_TYPE_FLAGS {
  DMO_SET_TYPEF_TEST_ONLY = 0x1,
  DMO_SET_TYPEF_CLEAR = 0x2,
};

enum _DMO_PROCESS_OUTPUT_FLAGS {
  DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER = 0x1,
};

enum _DMO_INPUT_STREAM_INFO_FLAGS {
  DMO_INPUT_STREAMF_WHOLE_SAMPLES = 0x1,
  DMO_INPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER = 0x2,
  DMO_INPUT_STREAMF_FIXED_SAMPLE_SIZE = 0x4,
};

enum _DMO_OUTPUT_STREAM_INFO_FLAGS {
  DMO_OUTPUT_STREAMF_WHOLE_SAMPLES = 0x1,
  DMO_OUTPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER = 0x2,
  DMO_OUTPUT_STREAMF_FIXED_SAMPLE_SIZE = 0x4,
};

// A block of bytes with a capacity and the length of its data.
struct IMediaBuffer : public IUnknown {
  STDMETHOD(SetLength)(DWORD length) PURE;
  STDMETHOD(GetMaxLength)(DWORD* maxLength) PURE;
  STDMETHOD(GetBufferAndLength)(BYTE** buffer, DWORD* length) PURE;
};

typedef struct _DMO_OUTPUT_DATA_BUFFER {
  IMediaBuffer* pBuffer;
  DWORD dwStatus;
  REFERENCE_TIME rtTimestamp;
  REFERENCE_TIME rtTimelength;
} DMO_OUTPUT_DATA_BUFFER, *PDMO_OUTPUT_DATA_BUFFER;

struct IMediaObject : public IUnknown {
  STDMETHOD(GetStreamCount)(DWORD* inputStreams, DWORD* outputStreams) PURE;
  STDMETHOD(GetInputStreamInfo)(DWORD stream, DWORD* flags) PURE;
  STDMETHOD(GetOutputStreamInfo)(DWORD stream, DWORD* flags) PURE;
  // The index-th type the stream proposes; DMO_E_NO_MORE_ITEMS after the last. An output
  // proposes types only once its input type is set. A NULL type asks whether the index exists.
  STDMETHOD(GetInputType)(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) PURE;
  STDMETHOD(GetOutputType)(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) PURE;
  STDMETHOD(SetInputType)(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) PURE;
  STDMETHOD(SetOutputType)(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) PURE;
  STDMETHOD(GetInputCurrentType)(DWORD stream, DMO_MEDIA_TYPE* type) PURE;
  STDMETHOD(GetOutputCurrentType)(DWORD stream, DMO_MEDIA_TYPE* type) PURE;
  STDMETHOD(GetInputSizeInfo)(DWORD stream, DWORD* size, DWORD* lookahead, DWORD* alignment) PURE;
  STDMETHOD(GetOutputSizeInfo)(DWORD stream, DWORD* size, DWORD* alignment) PURE;
  STDMETHOD(GetInputMaxLatency)(DWORD stream, REFERENCE_TIME* latency) PURE;
  STDMETHOD(SetInputMaxLatency)(DWORD stream, REFERENCE_TIME latency) PURE;
  STDMETHOD(Flush)() PURE;
  STDMETHOD(Discontinuity)(DWORD stream) PURE;
  STDMETHOD(AllocateStreamingResources)() PURE;
  STDMETHOD(FreeStreamingResources)() PURE;
  STDMETHOD(GetInputStatus)(DWORD stream, DWORD* flags) PURE;
  // DMO_E_NOTACCEPTING while output is still to be taken.
  STDMETHOD(ProcessInput)(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                          REFERENCE_TIME timelength) PURE;
  // S_FALSE when nothing was produced; DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE says more waits.
  STDMETHOD(ProcessOutput)(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers, DWORD* status) PURE;
  STDMETHOD(Lock)(LONG lock) PURE;
};
