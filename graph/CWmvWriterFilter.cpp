/*
 * Creates the ASF writer and gives it a profile before anything connects to it. Create gets the
 * configuration interface from the new filter, then ConfigureProfile looks in the shared catalogue
 * by name or, with no name set, by bit rate. Without a catalogue, a matching profile or the
 * interface, Create fails.
 */
#include "CWmvWriterFilter.h"

#include "CDirectShowSystem.h"
#include "CWmProfile.h"
#include "UComInterfaces.h"
#include "dshow_writers.h"

#include <memory>

CWmvWriterFilter::CWmvWriterFilter(CDirectShowGraph* graph, const char* name)
    : CFileSinkFilter(graph, name), mVideo(this, "Video", true), mAudio(this, "Audio", true)
{
  mClassId = CLSID_WMAsfWriter;
  mVideo.SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mVideo.SearchTag("Video", true);
  mAudio.SetMediaType(MEDIATYPE_Audio, GUID_NULL);
  mAudio.SearchTag("Audio", true);
}

CWmvWriterFilter::~CWmvWriterFilter()
{
  CWmvWriterFilter::Release();
}

bool CWmvWriterFilter::Create()
{
  if (!CFileSinkFilter::Create())
    return false;
  // The interface belongs to the filter, so it can be queried only after the base class has
  // created that.
  mConfig = UComInterfaces::Query<IConfigAsfWriter2>(GetFilter(), IID_IConfigAsfWriter2);
  return mConfig && ConfigureProfile();
}

void CWmvWriterFilter::Release()
{
  // The reference to the filter's interface is given up before the base class releases the filter.
  UComInterfaces::Release(mConfig);
  mVideo.Release();
  mAudio.Release();
  CFileSinkFilter::Release();
}

bool CWmvWriterFilter::ConfigureProfile()
{
  if (!mProfileName.IsEmpty())
    return ConfigureByName(mProfileName, mWantVideo, mWantAudio);
  return ConfigureByBitrate(mBitrate, mWantVideo, mWantAudio);
}

bool CWmvWriterFilter::ConfigureByBitrate(unsigned long bitrate, bool video, bool audio)
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  CWmProfile* profile = catalogue ? catalogue->FindCloseMatch(0, bitrate, video, audio) : nullptr;
  return profile && Configure(profile->GetProfile());
}

bool CWmvWriterFilter::ConfigureByName(const char* name, bool, bool audio)
{
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  CWmProfile* profile = catalogue ? catalogue->GetProfile(0, name) : nullptr;
  if (!profile)
    return false;
  if (audio)
    return Configure(profile->GetProfile());
  // The catalogue's profile is shared, so the sound is removed from a copy, which is deleted when
  // this method returns.
  std::unique_ptr<CWmProfile> videoOnly(profile->CloneVideoOnly());
  return videoOnly && Configure(videoOnly->GetProfile());
}

bool CWmvWriterFilter::Configure(IWMProfile* profile)
{
  if (!mConfig || FAILED(mConfig->ConfigureFilterUsingProfile(profile)))
    return false;
  // Index mode is switched off for the written file; the result does not affect success.
  mConfig->SetIndexMode(FALSE);
  return true;
}
