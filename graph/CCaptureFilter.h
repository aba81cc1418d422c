// Wrappers of hardware capture filters, found by device category and name in the system
// device enumerator; an audio capture filter's input pins are its connectors (line-in,
// microphone ...), one of which it can switch on.
#pragma once

#include "CInputFilter.h"
#include "CPointerList.h"

class CCaptureConnector {
public:
  virtual ~CCaptureConnector() = default;
  void SetName(const char* name) { mName = name; }
  const CString& GetName() const { return mName; }

private:
  CString mName;
};

class CCaptureFilter : public CInputFilter {
public:
  CCaptureFilter(CDirectShowGraph* graph, const char* name, REFGUID category);

  // The device's name or moniker display name (see SameName).
  void SetDeviceName(const char* name) { mDeviceName = name; }

  bool Create() override;
  virtual bool CreateHardwareFilter();
  virtual bool CreateHardwareFilterByCategory(GUID category);

  // Whether the texts name the same device: each is taken from after its first backslash,
  // when it has one, and the rest compared without regard to case.
  static bool SameName(const char* a, const char* b);

private:
  CString mDeviceName;
  GUID mCategory;
};

class CVideoCapture : public CCaptureFilter {
public:
  CVideoCapture(CDirectShowGraph* graph, const char* name);
};

class CAudioCapture : public CCaptureFilter {
public:
  CAudioCapture(CDirectShowGraph* graph, const char* name);
  ~CAudioCapture() override;

  // The input to switch on at Create, by its exact pin name.
  void SetAudioConnector(const char* name) { mAudioConnector = name; }
  void SetMuteInput(bool mute) { mMuteInput = mute; }

  bool Create() override;
  void Release() override;

  void PopulateAudioConnectors();
  void ClearAudioConnectors();
  // The filter takes ownership; RemoveAudioConnector hands it back without deleting it.
  void AddAudioConnector(CCaptureConnector* connector) { mConnectors.Add(connector); }
  void RemoveAudioConnector(CCaptureConnector* connector) { mConnectors.Remove(connector); }
  long GetAudioConnectorCount() const { return mConnectors.GetItemCount(); }
  CCaptureConnector* GetAudioConnector(long index) const;
  CCaptureConnector* FindAudioConnector(const char* name) const;
  void ActivateAudioConnector();
  void ActivateInputPin(IPin* pin);

private:
  CString mAudioConnector;
  CPointerList mConnectors;
  bool mMuteInput = true;
};
