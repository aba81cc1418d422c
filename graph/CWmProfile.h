// One Windows Media system profile as the catalogue lists it: its version, name, streams and
// total bit rate, read once from the profile, and the copies a writer configures itself with.
#pragma once

#include "afx.h"
#include "wmsdk.h"

class CWmProfile {
public:
  // Adds a reference to the manager and takes over the caller's reference to the profile.
  CWmProfile(IWMProfileManager* manager, IWMProfile* profile, unsigned short version);
  // The profile is an interface reference of its own: it is never copied (see Clone).
  CWmProfile(const CWmProfile&) = delete;
  CWmProfile& operator=(const CWmProfile&) = delete;
  virtual ~CWmProfile();

  unsigned short GetVersion() const { return mVersion; }
  const CString& GetName() const { return mName; }
  bool HasVideo() const { return mHasVideo; }
  bool HasAudio() const { return mHasAudio; }
  unsigned long GetBitrate() const { return mBitrate; }
  // Not add-referenced.
  IWMProfile* GetProfile() const { return mProfile; }

  void GetProfileInfo();
  // A profile of its own, made from this one's text through the manager; NULL on failure.
  CWmProfile* Clone() const;
  void MakeVideoOnly();
  CWmProfile* CloneVideoOnly() const;

private:
  IWMProfileManager* mManager;
  IWMProfile* mProfile;
  unsigned short mVersion;
  CString mName;
  bool mHasAudio = false;
  bool mHasVideo = false;
  uint32_t mBitrate = 0;
};
