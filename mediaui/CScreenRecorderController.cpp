/*
 * Adds the audio and minimize switches and the output path to the capture binding it inherits.
 * Reflect methods copy the setting into the controls, and Enter methods copy the controls into the
 * setting, putting the old value back when the setting refuses. Commits of the path field and
 * change notices of the two switches are handled here, and the rest goes to the base class.
 */
#include "CScreenRecorderController.h"

#include "CEntryField.h"
#include "CFilePrompter.h"
#include "CScreenRecorderSetting.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

bool CScreenRecorderController::ListenToMessage(long message, const void* p, const void* q)
{
  // The test of mPath keeps a message with a null p from matching while no path field is bound.
  if (message == CEntryField::kEntryCommitted && mPath && p == mPath) {
    EnterFilePath();
    return true;
  }
  return CScreenCaptureController::ListenToMessage(message, p, q);
}

bool CScreenRecorderController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CScreenRecorderSetting::kCaptureAudioChanged:
    ReflectCaptureAudio();
    return true;
  case CScreenRecorderSetting::kMinimizeWhenCaptureChanged:
    ReflectMinimizeWhenCapture();
    return true;
  }
  return CScreenCaptureController::Respond(what, broadcaster, a, b);
}

void CScreenRecorderController::Refresh()
{
  CScreenCaptureController::Refresh();
  ReflectCaptureAudio();
  ReflectMinimizeWhenCapture();
  ReflectFilePath();
}

void CScreenRecorderController::Enable()
{
  CScreenCaptureController::Enable();
  EnableRecorderControls(true);
  Refresh();
}

void CScreenRecorderController::Disable()
{
  CScreenCaptureController::Disable();
  EnableRecorderControls(false);
}

void CScreenRecorderController::EnableRecorderControls(bool enable)
{
  // The casts give the list a single element type, without which the loop could not deduce one
  // from buttons and a field.
  for (CWnd* control : {static_cast<CWnd*>(mCaptureAudio), static_cast<CWnd*>(mMinimize),
                        static_cast<CWnd*>(mPath), static_cast<CWnd*>(mBrowse)})
    UWindowsUtils::EnableWindow(control, enable);
}

void CScreenRecorderController::SetRecorderControls(CButton* captureAudio, CButton* minimize, CEntryField* path,
                                                    CButton* browse)
{
  mCaptureAudio = captureAudio;
  mMinimize = minimize;
  // Only the path field is bound, since its commits come as listener messages; the buttons' clicks
  // come from the panel's message map. The call also sets mPath, which nothing else here assigns.
  UMonitorUtils::Bind(this, mPath, path);
  mBrowse = browse;
}

void CScreenRecorderController::SetScreenRecorder(CScreenRecorderSetting* setting)
{
  // The capture binding listens to it; the recorder's pointer is set first so that the
  // refresh it runs shows the recorder's switches too.
  mRecorder = setting;
  SetScreenCapture(setting);
}

void CScreenRecorderController::ReflectCaptureAudio()
{
  if (mRecorder)
    UWindowsUtils::SetCheck(mCaptureAudio, mRecorder->GetCaptureAudio());
}

void CScreenRecorderController::ReflectMinimizeWhenCapture()
{
  if (mRecorder)
    UWindowsUtils::SetCheck(mMinimize, mRecorder->GetMinimizeWhenCapture());
}

void CScreenRecorderController::ReflectFilePath()
{
  if (mRecorder && mPath)
    mPath->SetWindowText(mRecorder->GetFilePath());
}

void CScreenRecorderController::EnterCaptureAudio()
{
  // Only a checked box counts as on; the indeterminate state, 2, is entered as off. A false return
  // means the setting did not take the value, so the box is set back.
  if (mRecorder && mCaptureAudio && !mRecorder->SetCaptureAudio(mCaptureAudio->GetCheck() == 1))
    ReflectCaptureAudio();
}

void CScreenRecorderController::EnterMinimizeWhenCapture()
{
  if (mRecorder && mMinimize && !mRecorder->SetMinimizeWhenCapture(mMinimize->GetCheck() == 1))
    ReflectMinimizeWhenCapture();
}

void CScreenRecorderController::EnterFilePath()
{
  if (!mRecorder || !mPath)
    return;
  CString path;
  mPath->GetWindowText(path);
  // A refused path is replaced in the field by the one the setting still holds.
  if (!mRecorder->SetFilePath(path))
    ReflectFilePath();
}

void CScreenRecorderController::PromptFilePath()
{
  if (!mRecorder || !mPath)
    return;
  CFilePrompter prompter(nullptr);
  prompter.AddFilter("avi", "Audio-only AVI (*.avi)");
  prompter.SetDefault(mRecorder->GetFilePath());
  // A cancelled box or an empty selection leaves both the field and the setting alone.
  if (!prompter.PromptSaveAs() || prompter.GetSelectedCount() == 0)
    return;
  CString extension;
  // The chosen file goes through the field, so it is accepted or refused just like a typed path.
  mPath->SetWindowText(prompter.GetFile(0, extension));
  EnterFilePath();
}
