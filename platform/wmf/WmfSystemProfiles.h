// The runtime's system profiles of every version, and the codecs each version encodes with.
#pragma once

#include "wmf_interfaces.h"

class CWmfSystemProfiles {
public:
  static bool IsSystemVersion(WMT_VERSION version);
  static DWORD Count(WMT_VERSION version);
  // A new profile, owned by the caller; E_INVALIDARG out of range.
  static HRESULT Load(WMT_VERSION version, DWORD index, IWMProfile** profile);

  // The codecs a profile of the version encodes with; version 9 writes version 8's.
  static GUID VideoCodec(WMT_VERSION version);
  static GUID AudioCodec(WMT_VERSION version);
};
