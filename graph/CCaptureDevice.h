// A capture device as the catalogue lists it. Selecting it builds a private graph with its
// capture filter, so that a user interface can learn the device's connectors.
#pragma once

#include "afx.h"

class CAudioCapture;
class CCaptureConnector;
class CCaptureFilter;
class CDirectShowGraph;

class CCaptureDevice {
public:
  CCaptureDevice() = default;
  // A selected device owns its graph and filter: it is never copied.
  CCaptureDevice(const CCaptureDevice&) = delete;
  CCaptureDevice& operator=(const CCaptureDevice&) = delete;
  virtual ~CCaptureDevice();

  // The wrapper of the device's filter on the device's graph; none in the base.
  virtual CCaptureFilter* CreateCaptureFilter() { return nullptr; }

  void SetDeviceName(const char* name) { mDeviceName = name; }
  const CString& GetDeviceName() const { return mDeviceName; }
  void SetDisplayName(const char* name) { mDisplayName = name; }
  const CString& GetDisplayName() const { return mDisplayName; }

  // Failures are not reported: the device stays as far as it got until Deselect.
  void Select();
  void Deselect();

protected:
  CDirectShowGraph* GetGraph() const { return mGraph; }
  CCaptureFilter* GetCaptureFilter() const { return mCaptureFilter; }

private:
  CString mDeviceName;
  CString mDisplayName;
  CDirectShowGraph* mGraph = nullptr;
  CCaptureFilter* mCaptureFilter = nullptr;
};

class CVideoCaptureDevice : public CCaptureDevice {
public:
  CCaptureFilter* CreateCaptureFilter() override;
};

class CAudioCaptureDevice : public CCaptureDevice {
public:
  CCaptureFilter* CreateCaptureFilter() override;

  // The inputs of the selected device; 0 and NULL when it is not selected.
  long GetAudioConnectorCount() const;
  CCaptureConnector* GetAudioConnector(long index) const;
  CCaptureConnector* FindAudioConnector(const char* name) const;

private:
  CAudioCapture* GetAudioCapture() const;
};
