// The profile interfaces of the Windows Media Format runtime.
#pragma once

#include "com_unknown.h"
#include "win_bitmap.h"
#include "win_geometry.h"
#include "wmf_guids.h"

// Counts units of 100 nanoseconds, so one second is 10000000.
typedef LONGLONG REFERENCE_TIME;

// The version number sits in the high 16 bits: 0x00080000 >> 16 is 8. Greater values are therefore
// later versions.
typedef enum WMT_VERSION {
  WMT_VER_4_0 = 0x00040000,
  WMT_VER_7_0 = 0x00070000,
  WMT_VER_8_0 = 0x00080000,
  WMT_VER_9_0 = 0x00090000
} WMT_VERSION;

// Both codes have the top bit set, so as an HRESULT they are negative and FAILED is true for them.
#define NS_E_INVALID_STREAM ((HRESULT)0xC00D002E)
#define ASF_E_BUFFERTOOSMALL ((HRESULT)0xC00D07D1)

// Laid out as the streaming layer's media type, so either can be read as the other.
typedef struct _WMMediaType {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  // Tells which structure pbFormat points to, so check it before casting the block.
  GUID formattype;
  IUnknown* pUnk;
  // Size in bytes of the block at pbFormat.
  ULONG cbFormat;
  // In a record filled by GetMediaType the block lies in the caller's own buffer, so the pointer
  // lasts no longer than that buffer.
  BYTE* pbFormat;
} WM_MEDIA_TYPE;

typedef struct tagWMVIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  // Duration of one frame, not a rate: 400000 means 25 frames a second.
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
} WMVIDEOINFOHEADER;

// Two rectangles of 16 bytes, two DWORDs of 4, a time of 8 and a bitmap header of 40 add up to 88.
static_assert(sizeof(WMVIDEOINFOHEADER) == 88, "WMVIDEOINFOHEADER layout");

// A declaration is enough, since the interfaces here pass only pointers to it.
struct IWMMutualExclusion;

struct IWMStreamConfig : public IUnknown {
  // The order of declaration sets the order of the virtual table, so moving or inserting a method
  // breaks callers built against the old order.
  STDMETHOD(GetStreamType)(GUID* type) PURE;
  STDMETHOD(GetStreamNumber)(WORD* number) PURE;
  STDMETHOD(SetStreamNumber)(WORD number) PURE;
  // Lengths count characters with the terminating zero.
  STDMETHOD(GetStreamName)(WCHAR* name, WORD* length) PURE;
  STDMETHOD(SetStreamName)(const WCHAR* name) PURE;
  STDMETHOD(GetConnectionName)(WCHAR* name, WORD* length) PURE;
  STDMETHOD(SetConnectionName)(const WCHAR* name) PURE;
  STDMETHOD(GetBitrate)(DWORD* bitrate) PURE;
  STDMETHOD(SetBitrate)(DWORD bitrate) PURE;
  STDMETHOD(GetBufferWindow)(DWORD* milliseconds) PURE;
  STDMETHOD(SetBufferWindow)(DWORD milliseconds) PURE;

protected:
  // Protected, so outside code cannot delete an object through the interface and has to call
  // Release.
  ~IWMStreamConfig() = default;
};

struct IWMMediaProps : public IUnknown {
  STDMETHOD(GetType)(GUID* type) PURE;
  // With a NULL type only the size is answered; the format block follows the record.
  STDMETHOD(GetMediaType)(WM_MEDIA_TYPE* type, DWORD* size) PURE;
  STDMETHOD(SetMediaType)(WM_MEDIA_TYPE* type) PURE;

protected:
  ~IWMMediaProps() = default;
};

// Extends the general properties, so a video pointer also serves for GetMediaType and
// SetMediaType.
struct IWMVideoMediaProps : public IWMMediaProps {
  STDMETHOD(GetMaxKeyFrameSpacing)(LONGLONG* time) PURE;
  STDMETHOD(SetMaxKeyFrameSpacing)(LONGLONG time) PURE;
  STDMETHOD(GetQuality)(DWORD* quality) PURE;
  STDMETHOD(SetQuality)(DWORD quality) PURE;

protected:
  ~IWMVideoMediaProps() = default;
};

struct IWMProfile : public IUnknown {
  STDMETHOD(GetVersion)(WMT_VERSION* version) PURE;
  STDMETHOD(GetName)(WCHAR* name, DWORD* length) PURE;
  STDMETHOD(SetName)(const WCHAR* name) PURE;
  STDMETHOD(GetDescription)(WCHAR* description, DWORD* length) PURE;
  STDMETHOD(SetDescription)(const WCHAR* description) PURE;
  STDMETHOD(GetStreamCount)(DWORD* count) PURE;
  // Takes a position from 0 to the count less 1, whereas GetStreamByNumber takes the number set on
  // the stream. The caller releases the stream.
  STDMETHOD(GetStream)(DWORD index, IWMStreamConfig** stream) PURE;
  STDMETHOD(GetStreamByNumber)(WORD number, IWMStreamConfig** stream) PURE;
  STDMETHOD(RemoveStream)(IWMStreamConfig* stream) PURE;
  STDMETHOD(RemoveStreamByNumber)(WORD number) PURE;
  // The stream needs its number and bit rate before this call, and the number must be free in the
  // profile.
  STDMETHOD(AddStream)(IWMStreamConfig* stream) PURE;
  STDMETHOD(ReconfigStream)(IWMStreamConfig* stream) PURE;
  STDMETHOD(CreateNewStream)(REFGUID type, IWMStreamConfig** stream) PURE;
  STDMETHOD(GetMutualExclusionCount)(DWORD* count) PURE;
  STDMETHOD(GetMutualExclusion)(DWORD index, IWMMutualExclusion** exclusion) PURE;
  STDMETHOD(RemoveMutualExclusion)(IWMMutualExclusion* exclusion) PURE;
  STDMETHOD(AddMutualExclusion)(IWMMutualExclusion* exclusion) PURE;
  STDMETHOD(CreateNewMutualExclusion)(IWMMutualExclusion** exclusion) PURE;

protected:
  ~IWMProfile() = default;
};

struct IWMProfileManager : public IUnknown {
  STDMETHOD(CreateEmptyProfile)(WMT_VERSION version, IWMProfile** profile) PURE;
  STDMETHOD(LoadProfileByID)(REFGUID id, IWMProfile** profile) PURE;
  STDMETHOD(LoadProfileByData)(const WCHAR* text, IWMProfile** profile) PURE;
  // With a NULL text only the length is answered, in characters with the zero.
  STDMETHOD(SaveProfile)(IWMProfile* profile, WCHAR* text, DWORD* length) PURE;
  STDMETHOD(GetSystemProfileCount)(DWORD* count) PURE;
  STDMETHOD(LoadSystemProfile)(DWORD index, IWMProfile** profile) PURE;

protected:
  ~IWMProfileManager() = default;
};

struct IWMProfileManager2 : public IWMProfileManager {
  STDMETHOD(GetSystemProfileVersion)(WMT_VERSION* version) PURE;
  // Selects the version whose profiles GetSystemProfileCount and LoadSystemProfile then refer to.
  STDMETHOD(SetSystemProfileVersion)(WMT_VERSION version) PURE;

protected:
  ~IWMProfileManager2() = default;
};

// The runtime's entry point, found with GetProcAddress in the module loaded as "wmvcore.dll".
typedef HRESULT (*LPFNWMCREATEPROFILEMANAGER)(IWMProfileManager** manager);
// C linkage keeps the exported name undecorated, so a lookup by the plain name finds it.
extern "C" HRESULT WMCreateProfileManager(IWMProfileManager** manager);
