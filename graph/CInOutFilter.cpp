/*
 * Wraps filters with one input and one output, and hands the stored settings of the pulse
 * regulator and the video scaler to their configuring interfaces. Each constructor picks the class
 * id and makes the two pins; Create then builds the filter, queries its interface and passes the
 * settings on. Release runs the other way, from the derived class down to the base.
 */
#include "CInOutFilter.h"

#include "UComInterfaces.h"
#include "dshow_writers.h"

CInOutFilter::CInOutFilter(CDirectShowGraph* graph, const char* name) : CDirectShowFilter(graph, name) {}

CInOutFilter::~CInOutFilter()
{
  // The pins must outlive this call, which still uses them, so they are deleted after it.
  CInOutFilter::Release();
  delete mOutputPin;
  delete mInputPin;
}

void CInOutFilter::MakePins(const char* inputName, const char* outputName, const GUID& outputMajorType)
{
  mInputPin = new CFilterPin(this, inputName, true);
  mOutputPin = new CFilterPin(this, outputName, false);
  mOutputPin->SetMediaType(outputMajorType, GUID_NULL);
}

void CInOutFilter::Release()
{
  // Both pins are null until a derived constructor calls MakePins. They drop their cached
  // references before the base class lets go of the filter they came from.
  if (mOutputPin)
    mOutputPin->Release();
  if (mInputPin)
    mInputPin->Release();
  CDirectShowFilter::Release();
}

CRgbConverterFilter::CRgbConverterFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
{
  mClassId = CLSID_Colour;
  MakePins("Video In", "Video Out", MEDIATYPE_Video);
}

inline namespace QzEngine {

CPulseRegulatorFilter::CPulseRegulatorFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
{
  mClassId = CLSID_PulseRegulator;
  MakePins("Video In", "Video Out", MEDIATYPE_Video);
}

CPulseRegulatorFilter::~CPulseRegulatorFilter()
{
  CPulseRegulatorFilter::Release();
}

bool CPulseRegulatorFilter::Create()
{
  if (!CInOutFilter::Create())
    return false;
  // When this query fails the filter is still held, and Release undoes it.
  mRegulator = UComInterfaces::Query<IPulseRegulator>(GetFilter(), IID_IPulseRegulator);
  if (!mRegulator)
    return false;
  mRegulator->SetFrameRate(mFrameRate);
  mRegulator->SetMarkRepeats(mMarkRepeats);
  return true;
}

void CPulseRegulatorFilter::Release()
{
  UComInterfaces::Release(mRegulator);
  CInOutFilter::Release();
}

CVideoScalerFilter::CVideoScalerFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
{
  mClassId = CLSID_VideoScaler;
  MakePins("Video In", "Video Out", MEDIATYPE_Video);
}

CVideoScalerFilter::~CVideoScalerFilter()
{
  CVideoScalerFilter::Release();
}

bool CVideoScalerFilter::Create()
{
  if (!CInOutFilter::Create())
    return false;
  mScaler = UComInterfaces::Query<IVideoScaler>(GetFilter(), IID_IVideoScaler);
  if (!mScaler)
    return false;
  mScaler->SetUseInputSize(mUseInputSize);
  if (!mUseInputSize) {
    mScaler->SetWidth(mWidth);
    mScaler->SetHeight(mHeight);
  }
  // A stored ratio of 0 switches to automatic and sends no number; the default 4:3 switches
  // automatic off and is then sent.
  mScaler->SetAutoInputAspect(mInputAspectRatio == 0);
  if (mInputAspectRatio != 0)
    mScaler->SetInputAspectRatio(mInputAspectRatio);
  mScaler->SetAutoOutputAspect(mOutputAspectRatio == 0);
  if (mOutputAspectRatio != 0)
    mScaler->SetOutputAspectRatio(mOutputAspectRatio);
  mScaler->SetScaling(mScaling);
  return true;
}

void CVideoScalerFilter::ApplySettings()
{
  if (!mScaler)
    return;
  // 720 by 576 counts as sized; 720 by 0 does not, and then only the three automatic switches are
  // sent.
  bool sized = mWidth && mHeight;
  mScaler->SetUseInputSize(!sized);
  mScaler->SetAutoInputAspect(!sized);
  mScaler->SetAutoOutputAspect(!sized);
  if (!sized)
    return;
  mScaler->SetWidth(mWidth);
  mScaler->SetHeight(mHeight);
  mScaler->SetInputAspectRatio(mInputAspectRatio);
  mScaler->SetOutputAspectRatio(mOutputAspectRatio);
  mScaler->SetScaling(mScaling);
}

void CVideoScalerFilter::Release()
{
  UComInterfaces::Release(mScaler);
  CInOutFilter::Release();
}

} // namespace QzEngine
