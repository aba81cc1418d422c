// Profiles to text and back. The text is an XML document of this runtime's own form:
//   <wmprofile version="8" name="..." description="...">
//     <stream kind="audio" number="1" name="..." connection="..." bitrate="..." bufferwindow="..."
//             codec="{GUID}" channels="..." samplerate="..." blockalign="..." bitspersample="..."/>
//     <stream kind="video" number="2" ... codec="{GUID}" width="..." height="..."
//             frametime="..." quality="..." keyframespacing="..."/>
//   </wmprofile>
// Loaded text comes from outside, so every element, attribute and value is checked.
#pragma once

#include "wmf_interfaces.h"

#include <string>

class CWmfProfileText {
public:
  // Writes any profile, read through its public interfaces.
  static HRESULT Save(IWMProfile* profile, std::u16string* text);
  // A new profile, owned by the caller; E_INVALIDARG for text that is not a valid profile.
  static HRESULT Load(const WCHAR* text, IWMProfile** profile);

  static constexpr size_t kMaxTextLength = 65536;
};
