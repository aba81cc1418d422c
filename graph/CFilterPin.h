// One pin of a filter wrapper, named without being held: the pin is looked up in the running
// filter on first use, by direction and media type or by a part of its name, and remembers
// the wrapper pin it was connected to.
#pragma once

#include "afx.h"
#include "streams.h"

class CDirectShowFilter;
class CDirectShowGraph;

class CFilterPin {
public:
  CFilterPin(CDirectShowFilter* owner, const char* name, bool input);
  // A pin owns its cached pin reference and its partner's record: it is never copied.
  CFilterPin(const CFilterPin&) = delete;
  CFilterPin& operator=(const CFilterPin&) = delete;
  virtual ~CFilterPin();

  void SetMediaType(GUID major, GUID sub);
  void SearchTag(const char* text, bool byName);
  // For filters that make a fresh pin after each connection (multiplexers).
  void MakeDynamic() { mDynamic = true; }
  bool IsInputPin() const { return mInput; }
  const CString& GetName() const { return mName; }

  CDirectShowGraph* GetGraph() const;
  IPin* GetPin();
  bool Connect(CFilterPin* other, const AM_MEDIA_TYPE* type);
  void Disconnect();
  CFilterPin* GetConnectedPin() const { return mConnected; }
  void Release();

  // Compares the connection's type when connected, else the types the pin offers.
  bool HasSubType(const GUID& wanted);
  bool HasFormatType(const GUID& wanted);

private:
  bool HasType(GUID AM_MEDIA_TYPE::*field, const GUID& wanted);

  CDirectShowFilter* mOwner;
  CString mName;
  bool mInput;
  IPin* mPin = nullptr;
  CFilterPin* mConnected = nullptr;
  GUID mMajorType = GUID_NULL;
  GUID mSubType = GUID_NULL;
  bool mByName = false;
  bool mDynamic = false;
};
