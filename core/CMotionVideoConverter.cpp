/*
 * A frame scaled without a bridge goes through MotionInput first. There the detector examines it,
 * a box of motion is recorded with the frame's time, and records older than the motion duration
 * are dropped. The camera moves one step towards the widened union of the rest, and the rectangle
 * it reaches is passed to the first scaler before the frame is scaled. The converter owns its
 * records, so copies duplicate them.
 */
#include "CMotionVideoConverter.h"

#include "CAspectRatioConverter.h"
#include "CMotionRecord.h"

#include <algorithm>

CMotionVideoConverter::CMotionVideoConverter()
{
  // Far below the detector's own default of 60, so much smaller changes already count as motion.
  mMotionDetector.SetSensitivity(5);
}

CMotionVideoConverter::CMotionVideoConverter(const CMotionVideoConverter& other)
    : CAutoVideoConverter(other), mMotionDetector(other.mMotionDetector), mCamera(other.mCamera),
      mMotionDuration(other.mMotionDuration), mCurrentTime(other.mCurrentTime)
{
  CopyRecords(other);
}

CMotionVideoConverter& CMotionVideoConverter::operator=(const CMotionVideoConverter& other)
{
  if (&other == this)
    return *this;
  CAutoVideoConverter::operator=(other);
  mMotionDetector = other.mMotionDetector;
  mCamera = other.mCamera;
  mMotionDuration = other.mMotionDuration;
  mCurrentTime = other.mCurrentTime;
  CopyRecords(other);
  return *this;
}

// The base destructor's Reset no longer reaches this class.
CMotionVideoConverter::~CMotionVideoConverter()
{
  DeleteRecords();
}

void CMotionVideoConverter::DeleteRecords()
{
  for (int i = mMotionRecords.GetItemCount() - 1; i >= 0; --i)
    delete static_cast<CMotionRecord*>(mMotionRecords.GetAt(i));
  mMotionRecords.RemoveAll();
}

void CMotionVideoConverter::CopyRecords(const CMotionVideoConverter& other)
{
  // The old records are deleted first, as the list only holds pointers and would otherwise leak
  // them.
  DeleteRecords();
  for (int i = 0; i < other.mMotionRecords.GetItemCount(); ++i)
    mMotionRecords.Add(new CMotionRecord(*static_cast<CMotionRecord*>(other.mMotionRecords.GetAt(i))));
}

void CMotionVideoConverter::Reset()
{
  DeleteRecords();
  CAutoVideoConverter::Reset();
}

void CMotionVideoConverter::SetMotionDuration(double seconds)
{
  if (seconds > 0.1)
    mMotionDuration = seconds;
}

bool CMotionVideoConverter::NeedBridge(unsigned int&, unsigned int&)
{
  return false;
}

void CMotionVideoConverter::Convert(unsigned char* in, unsigned char* out, double time)
{
  // MotionInput stamps new records with this time and ages old ones by it, so it is set before the
  // conversion starts.
  mCurrentTime = time;
  CVideoConverter::Convert(in, out, time);
}

// The camera keeps its rectangle while the frame keeps its size.
void CMotionVideoConverter::Initialize()
{
  // The detector works on the same input frames as the scalers, so it needs their format and size.
  mMotionDetector.SetInputColor(GetInputColor());
  mMotionDetector.SetOriginalWidth(GetOriginalWidth());
  mMotionDetector.SetOriginalHeight(GetOriginalHeight());
  if (mCamera.GetFrameWidth() != GetOriginalWidth())
    mCamera.SetOriginalWidth(GetOriginalWidth());
  if (mCamera.GetFrameHeight() != GetOriginalHeight())
    mCamera.SetOriginalHeight(GetOriginalHeight());
  CAutoVideoConverter::Initialize();
}

void CMotionVideoConverter::ScaleWithoutBridge(unsigned char* in, unsigned char* out)
{
  // This runs before the base scales, so the new rectangles already apply to the current frame.
  MotionInput(in);
  CAutoVideoConverter::ScaleWithoutBridge(in, out);
}

namespace {

// Widens [low, high] by an eighth of its length on both sides, within [0, length - 1].
void Widen(int& low, int& high, int length)
{
  // With a length of 640, the range 100 to 180 gives d = 10 and becomes 90 to 190; 5 to 85 becomes
  // 0 to 95.
  int d = (high - low) / 8;
  low = d < low ? low - d : 0;
  high = std::min(high + d, length - 1);
}

} // namespace

void CMotionVideoConverter::MotionInput(unsigned char* in)
{
  mMotionDetector.SetInputData(in);
  mMotionDetector.Scale();
  // A count of 1 means that this very frame had motion; later values refer to an earlier frame's
  // box.
  if (mMotionDetector.GetLastMotion() == 1) {
    unsigned int x, y, w, h;
    mMotionDetector.GetMotionRect(x, y, w, h);
    CMotionRecord* record = new CMotionRecord;
    record->SetLeft(x);
    record->SetTop(y);
    record->SetWidth(w);
    record->SetHeight(h);
    record->SetTime(mCurrentTime);
    mMotionRecords.Add(record);
  }
  // Going backwards keeps the indices still to be visited valid after RemoveAt.
  for (int i = mMotionRecords.GetItemCount() - 1; i >= 0; --i) {
    CMotionRecord* record = static_cast<CMotionRecord*>(mMotionRecords.GetAt(i));
    // With a duration of 1.0 at time 5.0, records from before 4.0 go and one from exactly 4.0
    // stays.
    if (record->GetTime() < mCurrentTime - mMotionDuration) {
      mMotionRecords.RemoveAt(i);
      delete record;
    }
  }
  // With no recent motion the camera does not move, and the rectangles set earlier stay in force.
  if (!mMotionRecords.GetItemCount())
    return;

  int left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < mMotionRecords.GetItemCount(); ++i) {
    const CMotionRecord* r = static_cast<CMotionRecord*>(mMotionRecords.GetAt(i));
    int l = int(r->GetLeft()), t = int(r->GetTop());
    int rr = l + int(r->GetWidth()) - 1, b = t + int(r->GetHeight()) - 1;
    // The first record seeds the union; starting from the zeros would pin left and top to the
    // frame's corner.
    left = i ? std::min(left, l) : l;
    top = i ? std::min(top, t) : t;
    right = i ? std::max(right, rr) : rr;
    bottom = i ? std::max(bottom, b) : b;
  }
  Widen(left, right, int(GetOriginalWidth()));
  Widen(top, bottom, int(GetOriginalHeight()));
  // The four variables go in as the wanted edges and come back as the edges the camera reached,
  // which are used from here on.
  mCamera.ZoomTo(left, right, top, bottom);

  CAspectRatioConverter fitting;
  fitting.SetOriginalRect(GetInputAspectRatio(), GetOriginalWidth(), GetOriginalHeight());
  fitting.SetTargetRect(GetOutputAspectRatio(), GetTargetWidth(), GetTargetHeight());
  CArea area, input, output;
  area.SetLeft(unsigned(left));
  area.SetTop(unsigned(top));
  area.SetWidth(unsigned(right - left + 1));
  area.SetHeight(unsigned(bottom - top + 1));
  // If no fitting rectangles result, the previous ones are kept, although the camera has already
  // moved.
  if (!fitting.GetInclusiveIoRect(area, input, output))
    return;
  SetInputRect(input.GetLeft(), input.GetTop(), input.GetWidth(), input.GetHeight());
  SetOutputRect(output.GetLeft(), output.GetTop(), output.GetWidth(), output.GetHeight());
  CopyInputInfo(GetFirstScaler());
  CopyOutputInfo(GetFirstScaler());
}
