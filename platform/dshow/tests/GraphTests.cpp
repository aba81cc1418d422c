/*
 * Drives a filter graph through its COM interfaces, with a test source and a test sink as its
 * ends. The fixture builds an unconnected graph; a test gives the source its frames, connects the
 * pins and runs. Samples are then read back from the sink and events from the graph's queue. The
 * end of a stream shows up in three places: the sink's count, the queued event and a window
 * message. Other tests cover pin agreement, allocators, names, clocks and seeking. TearDown stops
 * the graph before it releases anything.
 */
#include "CFilterGraph.h"
#include "TestFilters.h"
#include "win_user.h"

#include <chrono>

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Window messages reach this on the UI thread only, so it needs no lock.
std::vector<PostedMessage> sPosted;

// An application-defined message number, passed to SetNotifyWindow and recognised by
// RecordingProc.
const UINT kGraphNotify = WM_USER + 128;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Records the graph's message only; the creation and destruction messages of the window also
  // come through here and just get the default handling.
  if (message == kGraphNotify)
    sPosted.push_back({window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

// Runs the UI thread's loop until a number of notifications came, or the time is up.
bool WaitForNotifications(size_t count, int milliseconds)
{
  // The count is a total since SetUp cleared the list, not the number of new messages. A test
  // waiting for its second notification therefore asks for 2.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (sPosted.size() < count && std::chrono::steady_clock::now() < until) {
    // Messages are delivered by this call, so the waiting thread must be the one that owns the
    // window.
    QzProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return sPosted.size() >= count;
}

// Three slides of 3 s each, in units of 100 ns. The tests wait at most 5 s for these 9 s of
// stream, so they depend on the sink taking samples without waiting for their times.
const std::vector<TestFrame> kThreeSlides = {{0, 30000000}, {30000000, 60000000}, {60000000, 90000000}};

// A graph of the test source and the test sink, made through the COM surface.
class GraphTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(&mGraph)));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl)));
    ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&mEvents)));
    HRESULT result = S_OK;
    mSource = new CTestSource(nullptr, &result);
    // This reference belongs to the fixture, so a filter outlives its removal from the graph and
    // can still be examined.
    mSource->AddRef();
    mSink = new CTestSink(nullptr, &result);
    mSink->AddRef();
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSource, u"Source"));
    ASSERT_EQ(S_OK, mGraph->AddFilter(mSink, u"Sink"));
    // The list is shared by the whole program and would otherwise carry over messages from an
    // earlier test.
    sPosted.clear();
  }
  void TearDown() override
  {
    // Stopping first ends the streaming, so no sample is in flight while the references go.
    if (mControl)
      mControl->Stop();
    // The three graph interfaces go before the filters. Entries are null when SetUp failed early,
    // hence the check.
    for (IUnknown* object : std::initializer_list<IUnknown*>{mEvents, mControl, mGraph, mSource, mSink})
      if (object)
        object->Release();
    CoUninitialize();
  }
  // GetPin adds no reference, so the result must not be released, unlike a pin from FindPin.
  IPin* Out() { return mSource->GetPin(0); }
  IPin* In() { return mSink->GetPin(0); }
  // Without a type the two pins are left to find one themselves; a given type limits or dictates
  // the choice.
  HRESULT Connect(const AM_MEDIA_TYPE* type = nullptr) { return mGraph->ConnectDirect(Out(), In(), type); }
  // The next event's code, or 0 when none comes within the time.
  LONG NextEvent(LONG milliseconds, LONG_PTR* param1 = nullptr)
  {
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    // Zero can stand for no event because it is not the code of an event used here; EC_COMPLETE is
    // 1.
    if (mEvents->GetEvent(&code, &first, &second, milliseconds) != S_OK)
      return 0;
    // Each event taken must have its parameters freed. The first is still handed on afterwards,
    // which is fine for plain numbers such as a status but not for a pointer.
    mEvents->FreeEventParams(code, first, second);
    if (param1)
      *param1 = first;
    return code;
  }
  void ExpectThreeSlides()
  {
    std::vector<ReceivedSample> samples = mSink->Samples();
    ASSERT_EQ(3u, samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      EXPECT_EQ(S_OK, samples[i].timeResult);
      EXPECT_EQ(kThreeSlides[i].start, samples[i].start);
      EXPECT_EQ(kThreeSlides[i].end, samples[i].end);
      // Frame i is expected to start with the byte i + 1, which identifies the frame and shows the
      // order of arrival.
      EXPECT_EQ(BYTE(i + 1), samples[i].firstByte);
      EXPECT_EQ(64 * 48 * 4, samples[i].size);
    }
  }

  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEventEx* mEvents = nullptr;
  CTestSource* mSource = nullptr;
  CTestSink* mSink = nullptr;
};

// Makes a type without a format block, for use as a pattern of what the sink accepts.
CMediaType VideoType(const GUID& subtype)
{
  CMediaType type(&MEDIATYPE_Video);
  type.SetSubtype(&subtype);
  return type;
}

TEST_F(GraphTest, MediaTypesAreAgreedAsBothPinsAllow)
{
  CMediaType rgb32, rgb24, noBlock, audio;
  CTestSourceStream::MakeType(&rgb32, MEDIASUBTYPE_RGB32, 32, 64, 48);
  CTestSourceStream::MakeType(&rgb24, MEDIASUBTYPE_RGB24, 24, 64, 48);
  // Assignment copies the format block too, so taking the block away from noBlock leaves rgb32
  // whole.
  noBlock = rgb32;
  noBlock.ResetFormatBuffer();
  audio = rgb32;
  audio.SetType(&MEDIATYPE_Audio);
  CMediaType yuy2 = rgb32;
  yuy2.SetSubtype(&MEDIASUBTYPE_YUY2);
  CMediaType anyVideo(&MEDIATYPE_Video);
  // given goes to ConnectDirect, and an empty sinkAccepts puts no limit on video types. agreed is
  // compared only when the connection is expected to succeed.
  struct Case {
    const char* name;
    const AM_MEDIA_TYPE* given;
    std::vector<CMediaType> sinkAccepts;
    HRESULT expected;
    GUID agreed;
  };
  // Two different failures are told apart: a whole type named by the caller and refused gives
  // VFW_E_TYPE_NOT_ACCEPTED, while a search that runs out of candidates gives
  // VFW_E_NO_ACCEPTABLE_TYPES.
  const Case cases[] = {
      {"any type, sink takes any video", nullptr, {}, S_OK, MEDIASUBTYPE_RGB32},
      {"any type, sink takes RGB24 only", nullptr, {VideoType(MEDIASUBTYPE_RGB24)}, S_OK, MEDIASUBTYPE_RGB24},
      {"partial video type", &anyVideo, {VideoType(MEDIASUBTYPE_RGB24)}, S_OK, MEDIASUBTYPE_RGB24},
      {"whole RGB24 type", &rgb24, {}, S_OK, MEDIASUBTYPE_RGB24},
      {"type the source refuses", &yuy2, {}, VFW_E_TYPE_NOT_ACCEPTED, GUID_NULL},
      {"video type without a format block", &noBlock, {}, VFW_E_TYPE_NOT_ACCEPTED, GUID_NULL},
      {"type the sink refuses", &rgb32, {VideoType(MEDIASUBTYPE_RGB24)}, VFW_E_TYPE_NOT_ACCEPTED, GUID_NULL},
      {"nothing in common", nullptr, {CMediaType(&MEDIATYPE_Audio)}, VFW_E_NO_ACCEPTABLE_TYPES, GUID_NULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mSink->Accept(c.sinkAccepts);
    HRESULT result = Connect(c.given);
    EXPECT_EQ(c.expected, result);
    AM_MEDIA_TYPE agreed = {};
    if (SUCCEEDED(result)) {
      ASSERT_EQ(S_OK, In()->ConnectionMediaType(&agreed));
      EXPECT_EQ(c.agreed, agreed.subtype);
      // The agreed type has a full format block even when the caller gave only the major type, so
      // the source filled in the rest.
      EXPECT_EQ(sizeof(VIDEOINFO), agreed.cbFormat);
      FreeMediaType(agreed);
      EXPECT_EQ(VFW_E_ALREADY_CONNECTED, Connect(c.given));
      // Each end is disconnected by its own call, and both are needed before the next case can
      // connect.
      EXPECT_EQ(S_OK, mGraph->Disconnect(Out()));
      EXPECT_EQ(S_OK, mGraph->Disconnect(In()));
    } else {
      // A failed attempt must leave neither pin half connected.
      EXPECT_EQ(VFW_E_NOT_CONNECTED, Out()->ConnectionMediaType(&agreed));
      EXPECT_EQ(VFW_E_NOT_CONNECTED, In()->ConnectionMediaType(&agreed));
    }
  }
}

TEST_F(GraphTest, TooSmallAllocatorFailsUnlessTheSourceMayUseItsOwn)
{
  // The source offers RGB32 frames, then the smaller RGB24 ones.
  const LONG frame = 64 * 48 * 4, smallFrame = 64 * 48 * 3;
  struct Case {
    LONG limit;
    bool insist;
    bool connects;
  };
  // RGB32 needs 12288 bytes and RGB24 9216. The limit 0 means none. At 12287 a sink that does not
  // insist lets the source use its own allocator; one that insists still connects, because RGB24
  // fits. At 9215 neither format fits, and the connection fails.
  for (const Case& c : {Case{0, true, true}, Case{frame, true, true}, Case{frame - 1, false, true},
                        Case{frame - 1, true, true}, Case{smallFrame - 1, true, false}}) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " insist " << c.insist);
    HRESULT result = S_OK;
    CTestSink* sink = new CTestSink(nullptr, &result);
    sink->AddRef();
    sink->LimitAllocator(c.limit, c.insist);
    ASSERT_EQ(S_OK, mGraph->AddFilter(sink, u"Limited"));
    EXPECT_EQ(c.connects, SUCCEEDED(mGraph->ConnectDirect(Out(), sink->GetPin(0), nullptr)));
    IPin* partner = nullptr;
    EXPECT_EQ(c.connects ? S_OK : VFW_E_NOT_CONNECTED, sink->GetPin(0)->ConnectedTo(&partner));
    if (partner)
      partner->Release();
    // Asked at the source as well, because an allocator failure comes late, after the types were
    // agreed.
    EXPECT_EQ(c.connects, bool(mSource->GetPin(0)->IsConnected()));
    EXPECT_EQ(S_OK, mGraph->RemoveFilter(sink));
    // Removing the sink also frees the source's pin, which the next case needs.
    EXPECT_FALSE(mSource->GetPin(0)->IsConnected());
    sink->Release();
  }
}

TEST_F(GraphTest, RunDeliversOneTimedSamplePerFrameThenCompletes)
{
  QzEnsureApplication();
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = "QzGraphEvents";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, "QzGraphEvents", "events", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  // The 77 is a value of the test's own, expected back as the lParam of each message.
  ASSERT_EQ(S_OK, mEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(window), kGraphNotify, 77));
  mSource->Stream()->SetFrames(kThreeSlides);
  ASSERT_EQ(S_OK, Connect());
  // The second pass shows that a stop resets the stream: the sink must again hold three samples
  // and one end, not six and two.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "run after stop");
    ASSERT_EQ(S_OK, mControl->Run());
    OAFilterState state = -1;
    EXPECT_EQ(S_OK, mControl->GetState(10, &state));
    EXPECT_EQ(State_Running, state);
    // The end of the stream reaches the window as a message, and the event waits in the queue.
    ASSERT_TRUE(WaitForNotifications(size_t(run + 1), 5000));
    LONG_PTR status = -1;
    ASSERT_EQ(EC_COMPLETE, NextEvent(0, &status));
    EXPECT_EQ(S_OK, status);
    // Waits a little longer to show that one run gives one completion.
    EXPECT_EQ(0, NextEvent(50));
    ExpectThreeSlides();
    EXPECT_EQ(1, mSink->EndsOfStream());
    ASSERT_EQ(S_OK, mControl->Stop());
  }
  ASSERT_EQ(2u, sPosted.size());
  EXPECT_EQ(window, sPosted[0].window);
  EXPECT_EQ(0u, sPosted[0].wParam);
  EXPECT_EQ(77, sPosted[0].lParam);
  DestroyWindow(window);
}

// A frame that cannot be produced aborts the run: the error event, and no completion after it.
TEST_F(GraphTest, FailedFrameAbortsWithoutCompleting)
{
  const HRESULT failure = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  // Frame 1 is the one that fails, so frame 0 alone gets through and the sink ends with one
  // sample.
  mSource->Stream()->SetFrames(kThreeSlides, 1, failure);
  ASSERT_EQ(S_OK, Connect());
  ASSERT_EQ(S_OK, mControl->Run());
  LONG_PTR status = 0;
  ASSERT_EQ(EC_ERRORABORT, NextEvent(5000, &status));
  EXPECT_EQ(failure, status);
  // The sink does see the end of the stream, so the missing completion checked next is the graph's
  // decision and not a lack of input.
  ASSERT_TRUE(mSink->WaitForEnd(5000));
  EXPECT_EQ(0, NextEvent(100));
  EXPECT_EQ(1u, mSink->Samples().size());
  LONG code = 0;
  // The result of the run is remembered apart from the queue: the abort event was already taken
  // above, yet the code is still reported.
  EXPECT_EQ(S_OK, mEvents->WaitForCompletion(0, &code));
  EXPECT_EQ(EC_ERRORABORT, code);
}

TEST_F(GraphTest, EmptyStreamCompletesAtOnce)
{
  ASSERT_EQ(S_OK, Connect());
  LONG code = 0;
  // A stopped graph has nothing to complete, so waiting is an error and not a timeout.
  EXPECT_EQ(VFW_E_WRONG_STATE, mEvents->WaitForCompletion(0, &code));
  ASSERT_EQ(S_OK, mControl->Run());
  EXPECT_EQ(S_OK, mEvents->WaitForCompletion(5000, &code));
  EXPECT_EQ(EC_COMPLETE, code);
  EXPECT_TRUE(mSink->Samples().empty());
}

// Only connected sinks are waited for; an unconnected one never completes.
TEST_F(GraphTest, CompletionWaitsForEveryConnectedSink)
{
  HRESULT result = S_OK;
  CTestSink* idle = new CTestSink(nullptr, &result);
  idle->AddRef();
  ASSERT_EQ(S_OK, mGraph->AddFilter(idle, u"Idle"));
  mSource->Stream()->SetFrames(kThreeSlides);
  ASSERT_EQ(S_OK, Connect());
  ASSERT_EQ(S_OK, mControl->Run());
  EXPECT_EQ(EC_COMPLETE, NextEvent(5000));
  mControl->Stop();
  idle->Release();
}

TEST_F(GraphTest, StopInTheMiddleAndRunAgainStartsAtTheFirstFrame)
{
  // 400 frames of 0.1 ms each: enough that a stop usually lands somewhere in the middle of the
  // stream.
  std::vector<TestFrame> many;
  for (int i = 0; i < 400; ++i)
    many.push_back({i * 1000LL, (i + 1) * 1000LL});
  mSource->Stream()->SetFrames(many);
  ASSERT_EQ(S_OK, Connect());
  for (int run = 0; run < 20; ++run) {
    ASSERT_EQ(S_OK, mControl->Run());
    // Odd runs stream for about a millisecond and even ones are paused at once, so the stops hit
    // different states.
    if (run % 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      ASSERT_EQ(S_OK, mControl->Pause());
    }
    std::vector<ReceivedSample> samples = mSink->Samples();
    if (!samples.empty()) {
      // No sample at all is also correct after so short a time; if there is one, it must be the
      // first frame and not a leftover of the run before.
      EXPECT_EQ(1, samples[0].firstByte);
    }
    ASSERT_EQ(S_OK, mControl->Stop());
    OAFilterState state = -1;
    EXPECT_EQ(S_OK, mControl->GetState(0, &state));
    EXPECT_EQ(State_Stopped, state);
  }
  // A short run may have played to its end: its completion is not the next run's.
  while (NextEvent(0) != 0) {
  }
  ASSERT_EQ(S_OK, mControl->Run());
  EXPECT_EQ(EC_COMPLETE, NextEvent(10000));
  std::vector<ReceivedSample> samples = mSink->Samples();
  // The exact count proves that the twenty broken runs left no samples behind and lost none of
  // this one.
  ASSERT_EQ(400u, samples.size());
  EXPECT_EQ(1, samples[0].firstByte);
  EXPECT_EQ(0, samples[0].start);
}

TEST_F(GraphTest, FiltersAreNamedFoundEnumeratedAndRemoved)
{
  HRESULT result = S_OK;
  CTestSink* second = new CTestSink(nullptr, &result);
  second->AddRef();
  // A taken name is no failure: the filter is added under a changed name, here Sink 0001, and the
  // success code says so.
  EXPECT_EQ(VFW_S_DUPLICATE_NAME, mGraph->AddFilter(second, u"Sink"));
  // The same filter object cannot be added twice, even under another name.
  EXPECT_EQ(E_INVALIDARG, mGraph->AddFilter(second, u"Again"));
  IBaseFilter* found = nullptr;
  ASSERT_EQ(S_OK, mGraph->FindFilterByName(u"Sink 0001", &found));
  // The cast picks the IBaseFilter part of the object, so that both sides compare as the same
  // interface.
  EXPECT_EQ(static_cast<IBaseFilter*>(second), found);
  FILTER_INFO info = {};
  ASSERT_EQ(S_OK, found->QueryFilterInfo(&info));
  EXPECT_EQ(std::u16string(u"Sink 0001"), std::u16string(info.achName));
  EXPECT_NE(nullptr, info.pGraph);
  // QueryFilterInfo hands out a counted reference to the graph, which the caller has to give back.
  info.pGraph->Release();
  found->Release();
  EXPECT_EQ(VFW_E_NOT_FOUND, mGraph->FindFilterByName(u"Nobody", &found));

  IEnumFilters* filters = nullptr;
  ASSERT_EQ(S_OK, mGraph->EnumFilters(&filters));
  IBaseFilter* listed[4] = {};
  ULONG fetched = 0;
  // Four are asked for and three exist, so the call returns S_FALSE but still fills three entries,
  // each with a reference to release.
  EXPECT_EQ(S_FALSE, filters->Next(4, listed, &fetched));
  EXPECT_EQ(3u, fetched);
  for (ULONG i = 0; i < fetched; ++i)
    listed[i]->Release();
  filters->Release();

  ASSERT_EQ(S_OK, Connect());
  EXPECT_EQ(S_OK, mGraph->RemoveFilter(mSink));
  EXPECT_FALSE(mSource->GetPin(0)->IsConnected());
  EXPECT_EQ(nullptr, mSink->GetFilterGraph());
  EXPECT_EQ(VFW_E_NOT_FOUND, mGraph->RemoveFilter(mSink));
  // Both pins must belong to filters in the graph, and the sink has just left it.
  EXPECT_EQ(VFW_E_NOT_FOUND, Connect());
  EXPECT_EQ(S_OK, mGraph->RemoveFilter(second));
  second->Release();
}

TEST_F(GraphTest, ClockIsChosenAtRunAndCanBeTurnedOff)
{
  ASSERT_EQ(S_OK, Connect());
  IMediaFilter* filter = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter)));
  IReferenceClock* clock = nullptr;
  ASSERT_EQ(S_OK, mControl->Run());
  // No clock was set, so this one was chosen by Run.
  ASSERT_EQ(S_OK, filter->GetSyncSource(&clock));
  ASSERT_NE(nullptr, clock);
  REFERENCE_TIME first = 0, second = 0;
  clock->GetTime(&first);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  clock->GetTime(&second);
  // The sleep lasts at least 2 ms, which is 20000 units of 100 ns.
  EXPECT_GE(second - first, 20000);
  EXPECT_EQ(VFW_E_NOT_STOPPED, filter->SetSyncSource(nullptr));
  ASSERT_EQ(S_OK, mControl->Stop());
  EXPECT_EQ(S_OK, filter->SetSyncSource(nullptr));
  // Starts out non-null, so a null afterwards proves that the call wrote it.
  IReferenceClock* sinkClock = clock;
  EXPECT_EQ(S_OK, mSink->GetSyncSource(&sinkClock));
  EXPECT_EQ(nullptr, sinkClock);
  clock->Release();
  // Turning the clock off is a choice the graph keeps: running again must not pick a default one.
  ASSERT_EQ(S_OK, mControl->Run());
  EXPECT_EQ(S_OK, filter->GetSyncSource(&clock));
  EXPECT_EQ(nullptr, clock);
  filter->Release();
}

TEST(SystemClockTest, AdviceSetsTheEventAtItsTimeUnlessWithdrawn)
{
  ASSERT_EQ(S_OK, CoInitialize(nullptr));
  IReferenceClock* clock = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SystemClock, nullptr, CLSCTX_INPROC_SERVER, IID_IReferenceClock,
                                   reinterpret_cast<void**>(&clock)));
  // Both events reset themselves after a successful wait and start unsignalled.
  HANDLE due = CreateEventA(nullptr, FALSE, FALSE, nullptr), withdrawn = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  REFERENCE_TIME now = 0;
  ASSERT_EQ(S_OK, clock->GetTime(&now));
  DWORD_PTR dueCookie = 0, withdrawnCookie = 0;
  // The due time is the sum of base and offset: 200000 units, or 20 ms, after now.
  ASSERT_EQ(S_OK, clock->AdviseTime(now, 200000, reinterpret_cast<HEVENT>(due), &dueCookie));
  ASSERT_EQ(S_OK, clock->AdviseTime(now, 200000, reinterpret_cast<HEVENT>(withdrawn), &withdrawnCookie));
  EXPECT_NE(dueCookie, withdrawnCookie);
  EXPECT_EQ(S_OK, clock->Unadvise(withdrawnCookie));
  // The advice is already gone, which is reported as S_FALSE and not as an error.
  EXPECT_EQ(S_FALSE, clock->Unadvise(withdrawnCookie));
  EXPECT_EQ(DWORD(WAIT_OBJECT_0), WaitForSingleObject(due, 5000));
  REFERENCE_TIME signalled = 0;
  clock->GetTime(&signalled);
  EXPECT_GE(signalled, now + 200000);
  // Both advices had the same due time, so the withdrawn one would have been signalled by now.
  EXPECT_EQ(DWORD(WAIT_TIMEOUT), WaitForSingleObject(withdrawn, 50));
  DWORD_PTR cookie = 0;
  EXPECT_EQ(E_INVALIDARG, clock->AdviseTime(now, 0, 0, &cookie));
  EXPECT_EQ(E_POINTER, clock->AdviseTime(now, 0, reinterpret_cast<HEVENT>(due), nullptr));
  // The clock goes before the handles are closed, so it can no longer signal a closed one.
  clock->Release();
  CloseHandle(due);
  CloseHandle(withdrawn);
  CoUninitialize();
}

// A filter that seeks: the graph's seeking goes to it.
class CTestSeeker : public CBaseFilter, public IMediaSeeking {
public:
  CTestSeeker() : CBaseFilter(NAME("Test seeker"), nullptr, &m_Lock, GUID_NULL) {}
  // Both bases bring in IUnknown; the macro gives the class one set of its methods, which leads to
  // the query below.
  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
  {
    if (iid == IID_IMediaSeeking)
      return GetInterface(static_cast<IMediaSeeking*>(this), object);
    return CBaseFilter::NonDelegatingQueryInterface(iid, object);
  }
  // Without pins the filter cannot be connected, so the graph can find it only by asking filters
  // for the seeking interface.
  int GetPinCount() override { return 0; }
  CBasePin* GetPin(int) override { return nullptr; }
  // The comma expression stores the answer and then returns S_OK. The pointer is not tested here
  // or in the other getters, so a null has to be refused by the caller.
  STDMETHODIMP GetCapabilities(DWORD* capabilities) override { return *capabilities = 0x3F, S_OK; }
  STDMETHODIMP CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP IsFormatSupported(const GUID* format) override { return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE; }
  STDMETHODIMP QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTimeFormat(GUID*) override { return E_NOTIMPL; }
  STDMETHODIMP IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
  STDMETHODIMP SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetDuration(LONGLONG* duration) override { return *duration = 15000000, S_OK; }
  STDMETHODIMP GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCurrentPosition(LONGLONG* current) override { return *current = mCurrent, S_OK; }
  STDMETHODIMP ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  STDMETHODIMP SetPositions(LONGLONG* current, DWORD flags, LONGLONG*, DWORD) override
  {
    // The mask drops modifier flags, so a seek to a key frame still counts as absolute. The stop
    // position is ignored.
    if ((flags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_AbsolutePositioning)
      return E_NOTIMPL;
    return current ? (mCurrent = *current, S_OK) : E_POINTER;
  }
  STDMETHODIMP GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  STDMETHODIMP GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  STDMETHODIMP SetRate(double) override { return E_NOTIMPL; }
  STDMETHODIMP GetRate(double* rate) override { return *rate = 1.0, S_OK; }
  STDMETHODIMP GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

private:
  CCritSec m_Lock;
  LONGLONG mCurrent = 0;
};

TEST_F(GraphTest, SeekingGoesToTheFilterThatAnswersIt)
{
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  LONGLONG value = 0;
  // With no filter that seeks, the graph itself has no answer.
  EXPECT_EQ(E_NOTIMPL, seeking->GetDuration(&value));
  CTestSeeker* seeker = new CTestSeeker;
  seeker->AddRef();
  ASSERT_EQ(S_OK, mGraph->AddFilter(seeker, u"Seeker"));
  // The seeker would write through the null, so the graph has to refuse it before passing the call
  // on.
  EXPECT_EQ(E_POINTER, seeking->GetDuration(nullptr));
  EXPECT_EQ(E_POINTER, seeking->GetCurrentPosition(nullptr));
  EXPECT_EQ(S_OK, seeking->GetDuration(&value));
  EXPECT_EQ(15000000, value);
  LONGLONG position = 15000000;
  EXPECT_EQ(S_OK, seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame, nullptr,
                                        AM_SEEKING_NoPositioning));
  // A refusal by the seeker comes back unchanged, and the position set above must survive it, as
  // the later read checks.
  EXPECT_EQ(E_NOTIMPL, seeking->SetPositions(&position, AM_SEEKING_RelativePositioning, nullptr, 0));
  EXPECT_EQ(E_POINTER, seeking->SetPositions(nullptr, AM_SEEKING_AbsolutePositioning, nullptr, 0));
  EXPECT_EQ(S_OK, seeking->GetCurrentPosition(&value));
  EXPECT_EQ(15000000, value);
  EXPECT_EQ(S_OK, seeking->IsFormatSupported(&TIME_FORMAT_MEDIA_TIME));
  seeking->Release();
  mGraph->RemoveFilter(seeker);
  seeker->Release();
}

TEST_F(GraphTest, EventsQueueInOrderAndNoNotifyDropsThem)
{
  IMediaEventSink* sink = nullptr;
  ASSERT_EQ(S_OK, mGraph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink)));
  OAEVENT handle = 0;
  ASSERT_EQ(S_OK, mEvents->GetEventHandle(&handle));
  // The handle stays the graph's property, so it is waited on but not closed here.
  HANDLE queued = reinterpret_cast<HANDLE>(handle);
  EXPECT_EQ(0, NextEvent(0));
  EXPECT_EQ(DWORD(WAIT_TIMEOUT), WaitForSingleObject(queued, 0));
  sink->Notify(EC_USER, 1, 2);
  sink->Notify(EC_USER + 1, 3, 4);
  EXPECT_EQ(DWORD(WAIT_OBJECT_0), WaitForSingleObject(queued, 0));
  LONG_PTR first = 0;
  EXPECT_EQ(EC_USER, NextEvent(0, &first));
  EXPECT_EQ(1, first);
  // One event is still queued, so the handle stays signalled; it is cleared only when the queue is
  // empty.
  EXPECT_EQ(DWORD(WAIT_OBJECT_0), WaitForSingleObject(queued, 0));
  EXPECT_EQ(EC_USER + 1, NextEvent(0));
  EXPECT_EQ(DWORD(WAIT_TIMEOUT), WaitForSingleObject(queued, 0));
  // AM_MEDIAEVENT_NONOTIFY is the only flag there is, so other bits are refused.
  EXPECT_EQ(E_INVALIDARG, mEvents->SetNotifyFlags(2));
  EXPECT_EQ(S_OK, mEvents->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY));
  sink->Notify(EC_USER, 1, 2);
  // The event was dropped when it was sent and not just held back from the window.
  EXPECT_EQ(0, NextEvent(0));
  LONG flags = 0;
  EXPECT_EQ(S_OK, mEvents->GetNotifyFlags(&flags));
  EXPECT_EQ(AM_MEDIAEVENT_NONOTIFY, flags);
  sink->Release();
}

} // namespace
