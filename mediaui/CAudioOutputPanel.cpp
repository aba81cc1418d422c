/*
 * Lets the user pick an output file type and shows the settings page that suits it. Both pages
 * occupy the same area of the dialog, and ReflectSplitterType decides which is visible. It runs
 * when a video type is set, when that type reports a new container and once the pages have been
 * created, so the page follows the type whichever comes first.
 */
#include "CAudioOutputPanel.h"

#include "CVideoType.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

BEGIN_MESSAGE_MAP(CAudioOutputPanel, CPanel)
ON_CBN_SELCHANGE(kFileTypeId, OnFileType)
END_MESSAGE_MAP()

CAudioOutputPanel::CAudioOutputPanel(CWnd* parent)
  : CPanel(kTemplate, parent), mFileTypeController(true), mWindowsMediaPage(true, nullptr)
{
}

void CAudioOutputPanel::SetVideoType(CVideoType* type)
{
  if (type == mVideoType)
    return;
  UMonitorUtils::Bind(this, mVideoType, type);
  mFileTypeController.SetMediaInfo(type);
  // The pages edit the codecs inside the video type, so they are moved along with it, and get null
  // when there is none.
  mAudioPage.SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  mWindowsMediaPage.SetWmCodec(type ? &type->GetWmCodec() : nullptr);
  ReflectSplitterType();
}

void CAudioOutputPanel::ReflectSplitterType()
{
  if (!mVideoType) {
    UWindowsUtils::ShowWindow(&mAudioPage, false);
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, false);
    return;
  }
  // The page that goes is hidden before the other is shown, as they share one place. A container
  // without a case leaves the pages as they are.
  switch (mVideoType->GetSplitterType()) {
  case kSplitterAvi:
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, false);
    UWindowsUtils::ShowWindow(&mAudioPage, true);
    mAudioPage.ShowCompressorChoice(true);
    break;
  // MP3 and WAV fix the compression: only its format is chosen.
  case kSplitterMp3:
  case kSplitterWav:
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, false);
    UWindowsUtils::ShowWindow(&mAudioPage, true);
    mAudioPage.ShowCompressorChoice(false);
    break;
  case kSplitterWindowsMedia:
    UWindowsUtils::ShowWindow(&mAudioPage, false);
    UWindowsUtils::ShowWindow(&mWindowsMediaPage, true);
    break;
  default:
    break;
  }
}

bool CAudioOutputPanel::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mVideoType);
  // Message 0 is passed on too after Forget has handled it, so the base listener sees every
  // message.
  return CListener::ListenToMessage(message, p, q);
}

bool CAudioOutputPanel::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CMediaInfo::kSplitterTypeChanged) {
    ReflectSplitterType();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CAudioOutputPanel::DoDataExchange(CDataExchange* dx)
{
  CPanel::DoDataExchange(dx);
  DDX_Control(dx, kCodecAreaId, mCodecArea);
  DDX_Control(dx, kFileTypeId, mFileType);
}

BOOL CAudioOutputPanel::OnInitDialog()
{
  CPanel::OnInitDialog();
  mFileTypeController.SetControls(&mFileType);
  // Both pages need their windows before they can be put in place of the codec area.
  mAudioPage.CreateInWindow(this);
  mWindowsMediaPage.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mAudioPage, &mCodecArea);
  UWindowsUtils::ReplaceWindow(&mWindowsMediaPage, &mCodecArea);
  // The video type may have been set before the pages had windows, so the choice is made again
  // here.
  ReflectSplitterType();
  return TRUE;
}

void CAudioOutputPanel::OnFileType()
{
  mFileTypeController.EnterFileType();
}
