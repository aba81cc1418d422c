// One pin of a filter wrapper, named without being held: the pin is looked up in the running
// filter on first use, by direction and media type or by a part of its name, and remembers
// the wrapper pin it was connected to.
#pragma once

#include "afx.h"
#include "streams.h"

#include <functional>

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
  // Hands the types the pin offers, in its order, to the visitor until it answers true;
  // false without a pin.
  bool VisitOfferedTypes(const std::function<bool(const AM_MEDIA_TYPE& type)>& visit);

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

// What a wrapper pin offers, read from its media types; each answers false without a pin.
// A video or wave type whose format block is too short for its header counts as another
// format type.
bool OffersUncompressedVideo(CFilterPin* pin);
bool OffersPcmAudio(CFilterPin* pin);
// From the first video-info type; a frame time of 333667 is 29.97 frames per second and a
// frame time of 0 gives a frame rate of 0.
bool GetPinVideoFormat(CFilterPin* pin, unsigned short& width, unsigned short& height, double& frameRate,
                       double& aspectRatio);
// The wave type with the most bits per sample above the caller's value; earlier ones win ties.
bool GetPinBestAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels,
                           unsigned short& bitsPerSample);
// The first type only, when it is a wave type.
bool GetPinFirstAudioFormat(CFilterPin* pin, unsigned long& sampleRate, unsigned short& channels);
bool GetPinHighestBitsPerSample(CFilterPin* pin, unsigned short& bitsPerSample);
