// The Windows Media ASF writer as a file sink: after its file name it is configured with a
// system profile of the catalogue, the one named or the nearest to a bit rate.
#pragma once

#include "COutputFilter.h"

struct IConfigAsfWriter2;
struct IWMProfile;

class CWmvWriterFilter : public CFileSinkFilter {
public:
  CWmvWriterFilter(CDirectShowGraph* graph, const char* name);
  ~CWmvWriterFilter() override;

  CFilterPin* GetVideoPin() { return &mVideo; }
  CFilterPin* GetAudioPin() { return &mAudio; }

  // Take effect at Create.
  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }
  void SetBitrate(unsigned long bitrate) { mBitrate = uint32_t(bitrate); }
  // A name chooses the profile of any version by name; without one the bit rate chooses.
  void SetProfileName(const char* name) { mProfileName = name; }

  bool Create() override;
  void Release() override;
  virtual bool ConfigureProfile();

  // Without sound the named profile's copy without its other streams is used.
  bool ConfigureByName(const char* name, bool video, bool audio);
  bool ConfigureByBitrate(unsigned long bitrate, bool video, bool audio);

private:
  bool Configure(IWMProfile* profile);

  IConfigAsfWriter2* mConfig = nullptr;
  bool mWantVideo = true;
  bool mWantAudio = true;
  uint32_t mBitrate = 0x10000;
  CString mProfileName;
  CFilterPin mVideo;
  CFilterPin mAudio;
};
