// The interfaces of filters, pins, allocators, samples, clocks and the filter graph.
#pragma once

#include "com_unknown.h"
#include "dshow_formats.h"
#include "win_thread.h"

// The interfaces refer to one another in both directions, so the names must exist before the first
// definition. Pointers need no more than that.
struct IBaseFilter;
struct IEnumFilters;
struct IEnumMediaTypes;
struct IEnumPins;
struct IFilterGraph;
struct IMediaSample;
struct IMoniker;
struct IBindCtx;
struct IEnumMoniker;
struct IPin;
struct IReferenceClock;

// These identifiers differ only in their first 32 bits, so the macro takes that part and supplies
// the rest.
#define DEFINE_STREAMS_IID(name, l) \
  DEFINE_GUID(name, l, 0x0AD4, 0x11CE, 0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70)

DEFINE_GUID(IID_IPersist, 0x0000010C, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_STREAMS_IID(IID_IPin, 0x56A86891);
DEFINE_STREAMS_IID(IID_IEnumPins, 0x56A86892);
DEFINE_STREAMS_IID(IID_IEnumFilters, 0x56A86893);
DEFINE_STREAMS_IID(IID_IBaseFilter, 0x56A86895);
DEFINE_STREAMS_IID(IID_IReferenceClock, 0x56A86897);
DEFINE_STREAMS_IID(IID_IMediaFilter, 0x56A86899);
DEFINE_STREAMS_IID(IID_IMediaSample, 0x56A8689A);
DEFINE_STREAMS_IID(IID_IMemAllocator, 0x56A8689C);
DEFINE_STREAMS_IID(IID_IMemInputPin, 0x56A8689D);
DEFINE_STREAMS_IID(IID_IFilterGraph, 0x56A8689F);
DEFINE_STREAMS_IID(IID_IMediaEventSink, 0x56A868A2);
DEFINE_STREAMS_IID(IID_IQualityControl, 0x56A868A5);
DEFINE_STREAMS_IID(IID_IGraphBuilder, 0x56A868A9);
DEFINE_STREAMS_IID(IID_IMediaControl, 0x56A868B1);
DEFINE_STREAMS_IID(IID_IMediaEvent, 0x56A868B6);
DEFINE_STREAMS_IID(IID_IMediaEventEx, 0x56A868C0);
DEFINE_GUID(IID_IEnumMediaTypes, 0x89C31040, 0x846B, 0x11CE, 0x97, 0xD3, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);
DEFINE_GUID(IID_IMediaSeeking, 0x36B73880, 0xC2C8, 0x11CF, 0x8B, 0x46, 0x00, 0x80, 0x5F, 0x6C, 0xEF, 0x60);
DEFINE_GUID(IID_IFilterGraph2, 0x36B73882, 0xC2C8, 0x11CF, 0x8B, 0x46, 0x00, 0x80, 0x5F, 0x6C, 0xEF, 0x60);
DEFINE_GUID(IID_IFilterMapper2, 0xB79BB0B0, 0x33C1, 0x11D1, 0xAB, 0xE1, 0x00, 0xA0, 0xC9, 0x05, 0xF3, 0x75);
DEFINE_GUID(IID_IAMFilterMiscFlags, 0x2DD74950, 0xA890, 0x11D1, 0xAB, 0xE8, 0x00, 0xA0, 0xC9, 0x05, 0xF3, 0x75);

// Describes one stream format. The block at pbFormat is task memory owned by whoever holds the
// structure, and pUnk, when set, is a counted reference. A plain assignment copies both pointers
// without a new block or reference, so two copies must not both be freed.
typedef struct _AMMediaType {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  // Says which structure pbFormat holds. Check this and cbFormat before casting the pointer: a
  // VIDEOINFOHEADER, for example, needs at least 88 bytes.
  GUID formattype;
  IUnknown* pUnk;
  ULONG cbFormat;
  BYTE* pbFormat;
} AM_MEDIA_TYPE;

typedef enum _PinDirection { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 } PIN_DIRECTION;
// The numbers are shared with OAFilterState, the plain LONG through which IMediaControl reports
// the same states.
typedef enum _FilterState { State_Stopped = 0, State_Paused = 1, State_Running = 2 } FILTER_STATE;
typedef LONG OAFilterState;
typedef LONG_PTR OAHWND;
typedef LONG_PTR OAEVENT;
typedef DWORD_PTR HEVENT;
typedef DWORD_PTR HSEMAPHORE;

#define MAX_PIN_NAME 128
#define MAX_FILTER_NAME 128

typedef struct _PinInfo {
  // QueryPinInfo hands this pointer out with a reference, which the caller releases; forgetting it
  // keeps the filter alive.
  IBaseFilter* pFilter;
  PIN_DIRECTION dir;
  WCHAR achName[MAX_PIN_NAME];
} PIN_INFO;

typedef struct _FilterInfo {
  WCHAR achName[MAX_FILTER_NAME];
  // Comes with a reference from QueryFilterInfo and is null while the filter belongs to no graph,
  // so test it before releasing.
  IFilterGraph* pGraph;
} FILTER_INFO;

typedef struct _AllocatorProperties {
  LONG cBuffers;
  LONG cbBuffer;
  LONG cbAlign;
  // Room in front of each buffer, not counted in cbBuffer: a prefix of 8 with buffers of 1000
  // takes at least 1008 bytes apiece.
  LONG cbPrefix;
} ALLOCATOR_PROPERTIES;

typedef enum { Famine = 0, Flood = 1 } QualityMessageType;
typedef struct {
  QualityMessageType Type;
  // Parts per thousand of the present data rate that the sender wants: 1000 keeps the rate, 800
  // asks for a fifth less.
  LONG Proportion;
  REFERENCE_TIME Late;
  REFERENCE_TIME TimeStamp;
} Quality;

#define AM_GBF_PREVFRAMESKIPPED 1
#define AM_GBF_NOTASYNCPOINT 2
#define AM_GBF_NOWAIT 4

#define AM_SEEKING_NoPositioning 0x0
#define AM_SEEKING_AbsolutePositioning 0x1
#define AM_SEEKING_RelativePositioning 0x2
#define AM_SEEKING_IncrementalPositioning 0x3
// The two low bits hold one value, not two flags, because Incremental (3) has the bits of both
// Absolute and Relative. Mask first and compare: 0x7 & 0x3 is 3, an incremental move, and the
// remaining 0x4 asks for a key frame.
#define AM_SEEKING_PositioningBitsMask 0x3
#define AM_SEEKING_SeekToKeyFrame 0x4
#define AM_SEEKING_ReturnTime 0x8
#define AM_SEEKING_Segment 0x10
#define AM_SEEKING_NoFlush 0x20

// Unlike the positioning values above, these are independent bits and can be tested one by one.
#define AM_SEEKING_CanSeekAbsolute 0x1
#define AM_SEEKING_CanSeekForwards 0x2
#define AM_SEEKING_CanSeekBackwards 0x4
#define AM_SEEKING_CanGetCurrentPos 0x8
#define AM_SEEKING_CanGetStopPos 0x10
#define AM_SEEKING_CanGetDuration 0x20

#define AM_MEDIAEVENT_NONOTIFY 0x01
#define AM_FILTER_MISC_FLAGS_IS_RENDERER 0x1
#define AM_FILTER_MISC_FLAGS_IS_SOURCE 0x2

// Here and below, the order of methods is the order of the virtual table that callers in other
// modules were built against. Adding, removing or moving one shifts the slots after it, also in
// derived interfaces.
struct IPersist : public IUnknown {
  STDMETHOD(GetClassID)(CLSID* clsid) PURE;
};

struct IReferenceClock : public IUnknown {
  STDMETHOD(GetTime)(REFERENCE_TIME* time) PURE;
  // A single wake-up: the event is set once the clock reaches baseTime plus streamTime. The cookie
  // is what Unadvise needs to cancel the request.
  STDMETHOD(AdviseTime)(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT event, DWORD_PTR* cookie) PURE;
  // Repeats until Unadvise. It takes a semaphore because each tick must add to a count, where an
  // event would merge ticks that nobody has waited for yet.
  STDMETHOD(AdvisePeriodic)(REFERENCE_TIME startTime, REFERENCE_TIME period, HSEMAPHORE semaphore,
                            DWORD_PTR* cookie) PURE;
  STDMETHOD(Unadvise)(DWORD_PTR cookie) PURE;
};

struct IMediaFilter : public IPersist {
  STDMETHOD(Stop)() PURE;
  STDMETHOD(Pause)() PURE;
  // The argument is the clock time at which stream time is zero, not a position in the media. With
  // a start of 50,000,000, a sample stamped 10,000,000 is due when the clock reads 60,000,000.
  STDMETHOD(Run)(REFERENCE_TIME start) PURE;
  // A change of state may finish later on another thread, so the caller gives a time limit. A
  // success code other than S_OK can mean that the change is still under way.
  STDMETHOD(GetState)(DWORD milliseconds, FILTER_STATE* state) PURE;
  // A null clock is valid and means that samples are processed without waiting for their times.
  STDMETHOD(SetSyncSource)(IReferenceClock* clock) PURE;
  STDMETHOD(GetSyncSource)(IReferenceClock** clock) PURE;
};

// IPersist and IMediaFilter put seven methods between those of IUnknown and EnumPins, so a change
// in either base moves the whole of this interface.
struct IBaseFilter : public IMediaFilter {
  STDMETHOD(EnumPins)(IEnumPins** pins) PURE;
  STDMETHOD(FindPin)(LPCWSTR id, IPin** pin) PURE;
  STDMETHOD(QueryFilterInfo)(FILTER_INFO* info) PURE;
  // A null graph tells the filter that it has left. The filter keeps the graph pointer without a
  // reference, since the graph already holds one on the filter and a cycle would keep both alive.
  STDMETHOD(JoinFilterGraph)(IFilterGraph* graph, LPCWSTR name) PURE;
  STDMETHOD(QueryVendorInfo)(LPWSTR* vendorInfo) PURE;
};

struct IPin : public IUnknown {
  // Called on the output pin, which settles a media type and then calls ReceiveConnection on the
  // other pin. Both ends record the connection, so Disconnect has to be called on each of them.
  STDMETHOD(Connect)(IPin* receivePin, const AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(ReceiveConnection)(IPin* connector, const AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(Disconnect)() PURE;
  STDMETHOD(ConnectedTo)(IPin** pin) PURE;
  STDMETHOD(ConnectionMediaType)(AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(QueryPinInfo)(PIN_INFO* info) PURE;
  STDMETHOD(QueryDirection)(PIN_DIRECTION* direction) PURE;
  STDMETHOD(QueryId)(LPWSTR* id) PURE;
  STDMETHOD(QueryAccept)(const AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(EnumMediaTypes)(IEnumMediaTypes** types) PURE;
  STDMETHOD(QueryInternalConnections)(IPin** pins, ULONG* count) PURE;
  // Travels in order with the samples: it follows the last Receive and must not overtake data
  // still queued.
  STDMETHOD(EndOfStream)() PURE;
  // Does not wait its turn behind the data: it has to get through while a Receive is blocked, to
  // make that call return. Samples are refused from here until EndFlush.
  STDMETHOD(BeginFlush)() PURE;
  STDMETHOD(EndFlush)() PURE;
  // Comes before the samples it applies to, whose time stamps then count from the segment's start.
  STDMETHOD(NewSegment)(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) PURE;
};

struct IEnumPins : public IUnknown {
  // S_OK means that all the requested items were delivered and S_FALSE that fewer were, so a
  // SUCCEEDED test would loop past the end. Fetched may be null only when count is 1. The caller
  // releases each pin received.
  STDMETHOD(Next)(ULONG count, IPin** pins, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumPins** clone) PURE;
};

struct IEnumMediaTypes : public IUnknown {
  // Each returned type is a separate task allocation with its own format block. The caller frees
  // the block, releases pUnk and then frees the structure.
  STDMETHOD(Next)(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumMediaTypes** clone) PURE;
};

struct IEnumFilters : public IUnknown {
  STDMETHOD(Next)(ULONG count, IBaseFilter** filters, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumFilters** clone) PURE;
};

struct IMediaSample : public IUnknown {
  STDMETHOD(GetPointer)(BYTE** buffer) PURE;
  // The capacity of the buffer; GetActualDataLength says how many of those bytes hold data. A
  // reader goes by the latter, and a writer must stay within the former.
  STDMETHOD_(LONG, GetSize)() PURE;
  STDMETHOD(GetTime)(REFERENCE_TIME* start, REFERENCE_TIME* end) PURE;
  STDMETHOD(SetTime)(REFERENCE_TIME* start, REFERENCE_TIME* end) PURE;
  // The answer is S_OK for yes and S_FALSE for no, both of them success codes. Compare with S_OK;
  // SUCCEEDED would be true either way. IsPreroll and IsDiscontinuity work alike.
  STDMETHOD(IsSyncPoint)() PURE;
  STDMETHOD(SetSyncPoint)(BOOL syncPoint) PURE;
  STDMETHOD(IsPreroll)() PURE;
  STDMETHOD(SetPreroll)(BOOL preroll) PURE;
  STDMETHOD_(LONG, GetActualDataLength)() PURE;
  STDMETHOD(SetActualDataLength)(LONG length) PURE;
  // Gives a type only when the format changes with this sample; otherwise it returns S_FALSE and a
  // null pointer. A type received is the caller's to free.
  STDMETHOD(GetMediaType)(AM_MEDIA_TYPE** type) PURE;
  STDMETHOD(SetMediaType)(AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(IsDiscontinuity)() PURE;
  STDMETHOD(SetDiscontinuity)(BOOL discontinuity) PURE;
  STDMETHOD(GetMediaTime)(LONGLONG* start, LONGLONG* end) PURE;
  STDMETHOD(SetMediaTime)(LONGLONG* start, LONGLONG* end) PURE;
};

struct IMemAllocator : public IUnknown {
  // Works only while the allocator is decommitted and no buffers are outstanding. The result may
  // differ from the request, so size the data by what comes back in actual.
  STDMETHOD(SetProperties)(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) PURE;
  STDMETHOD(GetProperties)(ALLOCATOR_PROPERTIES* properties) PURE;
  STDMETHOD(Commit)() PURE;
  STDMETHOD(Decommit)() PURE;
  // Blocks until a buffer is free, unless AM_GBF_NOWAIT is given. Decommit makes waiting calls
  // fail, which is how a streaming thread gets loose when the graph stops.
  STDMETHOD(GetBuffer)(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags) PURE;
  // Called by the sample when its last reference goes, to return it to the free list; users of a
  // sample call Release instead.
  STDMETHOD(ReleaseBuffer)(IMediaSample* sample) PURE;
};

struct IMemInputPin : public IUnknown {
  STDMETHOD(GetAllocator)(IMemAllocator** allocator) PURE;
  // Ends the negotiation by naming the allocator chosen by the output pin. With readOnly set, the
  // receiver must not change the buffers in place.
  STDMETHOD(NotifyAllocator)(IMemAllocator* allocator, BOOL readOnly) PURE;
  STDMETHOD(GetAllocatorRequirements)(ALLOCATOR_PROPERTIES* properties) PURE;
  // The sample is lent for the length of the call, and a receiver that keeps it longer adds a
  // reference. S_FALSE asks the sender to stop without being an error.
  STDMETHOD(Receive)(IMediaSample* sample) PURE;
  STDMETHOD(ReceiveMultiple)(IMediaSample** samples, LONG count, LONG* processed) PURE;
  STDMETHOD(ReceiveCanBlock)() PURE;
};

struct IQualityControl : public IUnknown {
  // Runs against the flow of data, from a renderer towards the source; self is the filter that
  // sends the message.
  STDMETHOD(Notify)(IBaseFilter* self, Quality quality) PURE;
  STDMETHOD(SetSink)(IQualityControl* sink) PURE;
};

struct IAMFilterMiscFlags : public IUnknown {
  STDMETHOD_(ULONG, GetMiscFlags)() PURE;
};

struct IFilterGraph : public IUnknown {
  STDMETHOD(AddFilter)(IBaseFilter* filter, LPCWSTR name) PURE;
  STDMETHOD(RemoveFilter)(IBaseFilter* filter) PURE;
  STDMETHOD(EnumFilters)(IEnumFilters** filters) PURE;
  STDMETHOD(FindFilterByName)(LPCWSTR name, IBaseFilter** filter) PURE;
  // Joins exactly these two pins or fails, whereas IGraphBuilder::Connect may put further filters
  // between them.
  STDMETHOD(ConnectDirect)(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(Reconnect)(IPin* pin) PURE;
  STDMETHOD(Disconnect)(IPin* pin) PURE;
  STDMETHOD(SetDefaultSyncSource)() PURE;
};

struct IGraphBuilder : public IFilterGraph {
  STDMETHOD(Connect)(IPin* output, IPin* input) PURE;
  STDMETHOD(Render)(IPin* output) PURE;
  STDMETHOD(RenderFile)(LPCWSTR file, LPCWSTR playList) PURE;
  STDMETHOD(AddSourceFilter)(LPCWSTR file, LPCWSTR filterName, IBaseFilter** filter) PURE;
  STDMETHOD(SetLogFile)(DWORD_PTR file) PURE;
  STDMETHOD(Abort)() PURE;
  STDMETHOD(ShouldOperationContinue)() PURE;
};

struct IFilterGraph2 : public IGraphBuilder {
  STDMETHOD(AddSourceFilterForMoniker)(IMoniker* moniker, IBindCtx* context, LPCWSTR filterName,
                                       IBaseFilter** filter) PURE;
  STDMETHOD(ReconnectEx)(IPin* pin, const AM_MEDIA_TYPE* type) PURE;
  STDMETHOD(RenderEx)(IPin* output, DWORD flags, DWORD* context) PURE;
};

// The automation methods of the platform's control and event interfaces are left out: the
// system drives a graph only through these.
struct IMediaControl : public IUnknown {
  STDMETHOD(Run)() PURE;
  STDMETHOD(Pause)() PURE;
  STDMETHOD(Stop)() PURE;
  STDMETHOD(GetState)(LONG milliseconds, OAFilterState* state) PURE;
  STDMETHOD(StopWhenReady)() PURE;
};

struct IMediaEvent : public IUnknown {
  STDMETHOD(GetEventHandle)(OAEVENT* event) PURE;
  // Removes one event from the queue. Its parameters can own strings or references, so each
  // successful call is paired with FreeEventParams on the same three values.
  STDMETHOD(GetEvent)(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG milliseconds) PURE;
  STDMETHOD(WaitForCompletion)(LONG milliseconds, LONG* code) PURE;
  STDMETHOD(CancelDefaultHandling)(LONG code) PURE;
  STDMETHOD(RestoreDefaultHandling)(LONG code) PURE;
  STDMETHOD(FreeEventParams)(LONG code, LONG_PTR param1, LONG_PTR param2) PURE;
};

struct IMediaEventEx : public IMediaEvent {
  // The message only says that events are waiting, and one message may stand for several. The
  // window should call GetEvent with a zero timeout until it fails.
  STDMETHOD(SetNotifyWindow)(OAHWND window, LONG message, LONG_PTR instanceData) PURE;
  STDMETHOD(SetNotifyFlags)(LONG flags) PURE;
  STDMETHOD(GetNotifyFlags)(LONG* flags) PURE;
};

struct IMediaEventSink : public IUnknown {
  STDMETHOD(Notify)(LONG code, LONG_PTR param1, LONG_PTR param2) PURE;
};

// Positions and durations are in the current time format, which need not be REFERENCE_TIME, so
// check or set the format before reading numbers.
struct IMediaSeeking : public IUnknown {
  STDMETHOD(GetCapabilities)(DWORD* capabilities) PURE;
  STDMETHOD(CheckCapabilities)(DWORD* capabilities) PURE;
  STDMETHOD(IsFormatSupported)(const GUID* format) PURE;
  STDMETHOD(QueryPreferredFormat)(GUID* format) PURE;
  STDMETHOD(GetTimeFormat)(GUID* format) PURE;
  STDMETHOD(IsUsingTimeFormat)(const GUID* format) PURE;
  STDMETHOD(SetTimeFormat)(const GUID* format) PURE;
  STDMETHOD(GetDuration)(LONGLONG* duration) PURE;
  STDMETHOD(GetStopPosition)(LONGLONG* stop) PURE;
  STDMETHOD(GetCurrentPosition)(LONGLONG* current) PURE;
  STDMETHOD(ConvertTimeFormat)(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                               const GUID* sourceFormat) PURE;
  // Each position has its own flags, so one can move while the other stays. AM_SEEKING_ReturnTime
  // makes the pointer an output too, overwriting the caller's value.
  STDMETHOD(SetPositions)(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) PURE;
  STDMETHOD(GetPositions)(LONGLONG* current, LONGLONG* stop) PURE;
  STDMETHOD(GetAvailable)(LONGLONG* earliest, LONGLONG* latest) PURE;
  STDMETHOD(SetRate)(double rate) PURE;
  STDMETHOD(GetRate)(double* rate) PURE;
  STDMETHOD(GetPreroll)(LONGLONG* preroll) PURE;
};

// Higher merits are tried first when the graph looks for a filter. Values at or below
// MERIT_DO_NOT_USE, which include both compressor values, are passed over by automatic connection.
#define MERIT_PREFERRED 0x800000
#define MERIT_NORMAL 0x600000
#define MERIT_UNLIKELY 0x400000
#define MERIT_DO_NOT_USE 0x200000
#define MERIT_SW_COMPRESSOR 0x100000
#define MERIT_HW_COMPRESSOR 0x100050

typedef struct {
  const CLSID* clsMajorType;
  const CLSID* clsMinorType;
} REGPINTYPES;

typedef struct {
  LPWSTR strName;
  BOOL bRendered;
  BOOL bOutput;
  BOOL bZero;
  BOOL bMany;
  const CLSID* clsConnectsToFilter;
  const WCHAR* strConnectsToPin;
  UINT nMediaTypes;
  const REGPINTYPES* lpMediaType;
} REGFILTERPINS;

// Only the first version of the record, with REGFILTERPINS, is kept here.
typedef struct {
  // Tells the reader which layout follows; 1 is the one with cPins and rgPins.
  DWORD dwVersion;
  DWORD dwMerit;
  ULONG cPins;
  const REGFILTERPINS* rgPins;
} REGFILTER2;

struct IFilterMapper2 : public IUnknown {
  STDMETHOD(CreateCategory)(REFCLSID category, DWORD merit, LPCWSTR description) PURE;
  STDMETHOD(UnregisterFilter)(const CLSID* category, LPCOLESTR instance, REFCLSID filter) PURE;
  STDMETHOD(RegisterFilter)(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                            LPCOLESTR instance, const REGFILTER2* data) PURE;
  // The type counts are in pairs of major type and subtype: an inputTypes of 2 means four GUIDs in
  // inputTypeList.
  STDMETHOD(EnumMatchingFilters)(IEnumMoniker** filters, DWORD flags, BOOL exactMatch, DWORD merit,
                                 BOOL inputNeeded, DWORD inputTypes, const GUID* inputTypeList,
                                 const void* inputMedium, const GUID* inputPinCategory, BOOL render,
                                 BOOL outputNeeded, DWORD outputTypes, const GUID* outputTypeList,
                                 const void* outputMedium, const GUID* outputPinCategory) PURE;
};
