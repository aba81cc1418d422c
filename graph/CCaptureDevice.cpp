/*
 * Builds a private graph and capture filter for one device on Select, and takes them down on
 * Deselect or destruction. The derived classes choose the filter wrapper, and the audio device
 * answers connector queries from it.
 */
#include "CCaptureDevice.h"

#include "CCaptureFilter.h"
#include "CDirectShowGraph.h"

CCaptureDevice::~CCaptureDevice()
{
  Deselect();
}

void CCaptureDevice::Select()
{
  // The graph pointer marks the device as selected even when a later step failed, so a new attempt
  // needs Deselect first.
  if (mGraph)
    return;
  mGraph = new CDirectShowGraph;
  if (!mGraph->Create())
    return;
  mCaptureFilter = CreateCaptureFilter();
  if (!mCaptureFilter)
    return;
  mCaptureFilter->SetDeviceName(mDisplayName);
  mCaptureFilter->Create();
}

void CCaptureDevice::Deselect()
{
  // The filter goes before the graph it was made on. Clearing both pointers makes a repeated call
  // harmless and lets Select start again.
  if (mCaptureFilter) {
    mCaptureFilter->Release();
    delete mCaptureFilter;
    mCaptureFilter = nullptr;
  }
  if (mGraph) {
    mGraph->Release();
    delete mGraph;
    mGraph = nullptr;
  }
}

CCaptureFilter* CVideoCaptureDevice::CreateCaptureFilter()
{
  return new CVideoCapture(GetGraph(), "Video Capture");
}

CCaptureFilter* CAudioCaptureDevice::CreateCaptureFilter()
{
  return new CAudioCapture(GetGraph(), "Audio Capture");
}

CAudioCapture* CAudioCaptureDevice::GetAudioCapture() const
{
  // Null when there is no capture filter, which the three queries below turn into 0 or null.
  return dynamic_cast<CAudioCapture*>(GetCaptureFilter());
}

long CAudioCaptureDevice::GetAudioConnectorCount() const
{
  CAudioCapture* capture = GetAudioCapture();
  return capture ? capture->GetAudioConnectorCount() : 0;
}

CCaptureConnector* CAudioCaptureDevice::GetAudioConnector(long index) const
{
  CAudioCapture* capture = GetAudioCapture();
  return capture ? capture->GetAudioConnector(index) : nullptr;
}

CCaptureConnector* CAudioCaptureDevice::FindAudioConnector(const char* name) const
{
  CAudioCapture* capture = GetAudioCapture();
  return capture ? capture->FindAudioConnector(name) : nullptr;
}
