/*
 * Wraps the screen-capture source as an input filter: the setters merely store values, and Create
 * makes the source and writes all of them through its configuration interface.
 */
#include "CCaptureScreenFilter.h"

#include "IScreenCaptureConfig.h"
#include "UComInterfaces.h"

CCaptureScreenFilter::CCaptureScreenFilter(CDirectShowGraph* graph, const char* name)
    : CInputFilter(graph, name), mVideoOut(this, "Video Out", false)
{
  mClassId = CLSID_ScreenCaptureSource;
  mVideoOut.SetMediaType(MEDIATYPE_Video, GUID_NULL);
}

CCaptureScreenFilter::~CCaptureScreenFilter()
{
  CCaptureScreenFilter::Release();
}

bool CCaptureScreenFilter::Create()
{
  // Without the interface there is nothing to write the settings to, so they are sent after this
  // test.
  if (!CreateConfigured(IID_IScreenCaptureConfig, mConfig))
    return false;
  mConfig->SetCapture(mCapture);
  mConfig->SetX(mX);
  mConfig->SetY(mY);
  mConfig->SetWidth(mWidth);
  mConfig->SetHeight(mHeight);
  mConfig->SetWindow(mWindow);
  mConfig->SetCaptureCursor(mCaptureCursor);
  return true;
}

void CCaptureScreenFilter::Release()
{
  // The cached pin holds the source too: it goes with the filter.
  mVideoOut.Release();
  CInputFilter::Release();
  UComInterfaces::Release(mConfig);
}
