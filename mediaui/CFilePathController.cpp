/*
 * Keeps a text field and the path stored in a file object in step, both ways. A committed or
 * chosen path goes through EnterFilePath into the object, and the object's change notice comes
 * back through ReflectFilePath to the field. Prompts take their kind and filters from the settings
 * held here. Both the field and the file must be set before entering or prompting has an effect.
 */
#include "CFilePathController.h"

#include "CDirectoryPrompter.h"
#include "CEntryField.h"
#include "CFilePrompter.h"
#include "CPersistFile.h"
#include "CRegistry.h"
#include "UMonitorUtils.h"
#include "UWindowsUtils.h"

#include <initializer_list>

namespace {

struct SFilter {
  const char* pattern;
  const char* label;
};
const SFilter kAvi = {"*.avi", "Audio Visual Interleave (*.avi)"};
const SFilter kIvf = {"*.ivf", "Intel Video Technology (*.ivf)"};
const SFilter kMpegLong = {"*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe", "MPEG Video (*.mpg;*.mpeg;*.mp1;*.mpe;*.mpe)"};
const SFilter kMpegShort = {"*.mpg", "MPEG Video (*.mpg)"};
const SFilter kWindowsMediaLong = {"*.wmv;*.asf", "Windows Media Video (*.wmv;*.asf)"};
const SFilter kWindowsMediaShort = {"*.wmv", "Windows Media Video (*.wmv)"};
const SFilter kQuickTimeLong = {"*.mov;*.qt", "QuickTime (*.mov;*.qt)"};
const SFilter kQuickTimeShort = {"*.mov", "QuickTime (*.mov)"};
const SFilter kMp3 = {"*.mp3", "MPEG Layer-3 (*.mp3)"};
const SFilter kWma = {"*.wma", "Windows Media Audio (*.wma)"};
const SFilter kWav = {"*.wav", "WAV Audio (*.wav)"};

// The filters reach the prompter in the order written, so the order in each braced list is the
// order offered.
void Add(CFilePrompter& prompter, std::initializer_list<SFilter> filters)
{
  for (const SFilter& filter : filters)
    prompter.AddFilter(filter.pattern, filter.label);
}

} // namespace

void CFilePathController::SetControls(CEntryField* path, CButton* browse)
{
  // Bind is the only place where mPathField gets its value, and ListenToMessage later compares
  // senders with it. The button is merely stored, as nothing here listens to it.
  UMonitorUtils::Bind(this, mPathField, path);
  mBrowseButton = browse;
}

void CFilePathController::SetObject(CPersistFile* file)
{
  UMonitorUtils::Bind(this, mFile, file);
  Refresh();
}

void CFilePathController::ReflectFilePath()
{
  if (mFile && mPathField)
    mPathField->SetWindowText(mFile->GetFilePath());
}

void CFilePathController::EnterFilePath()
{
  if (!mFile || !mPathField)
    return;
  CString path;
  mPathField->GetWindowText(path);
  // When the file refuses the text, the field goes back to the stored path, so it does not keep
  // showing a path the object does not have.
  if (!mFile->SetFilePath(path))
    ReflectFilePath();
}

void CFilePathController::PromptFilePath()
{
  if (!mFile || !mPathField)
    return;
  if (mIsDirectory) {
    CDirectoryPrompter prompter;
    if (mOpenFile ? prompter.PromptOpen() : prompter.PromptSaveAs())
      EnterChosenPath(prompter.GetPath());
    return;
  }
  // One remembered filter for every file path prompt of the application.
  CRegistry filterMemory("Open", "File Type");
  CFilePrompter prompter(&filterMemory);
  FillPrompter(prompter);
  // The prompt starts from the stored path, not from text typed into the field but not yet
  // committed.
  prompter.SetDefault(mFile->GetFilePath());
  // Besides a cancelled prompt, an empty selection ends here too, since GetFile(0) below needs at
  // least one file.
  if (!(mOpenFile ? prompter.PromptOpen(false) : prompter.PromptSaveAs()) || prompter.GetSelectedCount() < 1)
    return;
  CString extension;
  EnterChosenPath(prompter.GetFile(0, extension));
}

void CFilePathController::EnterChosenPath(const char* path)
{
  // The text is set first because EnterFilePath reads the path from the field; a refused choice is
  // therefore undone in the same way as a refused entry.
  mPathField->SetWindowText(path);
  EnterFilePath();
}

void CFilePathController::FillPrompter(CFilePrompter& prompter)
{
  switch (mSplitterType) {
  case kSplitterNone:
    if (mOpenFile) {
      // The two flags are tested separately when opening: a media value of 3 lists the five video
      // filters and then the three audio ones.
      if (mMediaType & kVideoFiles)
        Add(prompter, {kAvi, kIvf, kMpegLong, kWindowsMediaLong, kQuickTimeLong});
      if (mMediaType & kAudioFiles)
        Add(prompter, {kMp3, kWma, kWav});
    } else if (mMediaType & kVideoFiles) {
      // Saving offers one group only, and video wins: a media value of 3 gives AVI and WMV, while
      // a value without the video flag gives the audio filters.
      Add(prompter, {kAvi, kWindowsMediaShort});
    } else {
      Add(prompter, {kMp3, kWma, kWav});
    }
    break;
  case kSplitterAvi:
    mOpenFile ? Add(prompter, {kAvi, kIvf}) : Add(prompter, {kAvi});
    break;
  case kSplitterMpeg1:
  case kSplitterMpeg2:
    Add(prompter, {mOpenFile ? kMpegLong : kMpegShort});
    break;
  case kSplitterWindowsMedia:
    Add(prompter, {mOpenFile ? kWindowsMediaLong : kWindowsMediaShort});
    break;
  case kSplitterWav:
    Add(prompter, {kWav});
    break;
  case kSplitterQuickTime:
    Add(prompter, {mOpenFile ? kQuickTimeLong : kQuickTimeShort});
    break;
  default:
    break;
  }
}

void CFilePathController::Refresh()
{
  ReflectFilePath();
}

void CFilePathController::Enable()
{
  UWindowsUtils::EnableWindow(mPathField, true);
  UWindowsUtils::EnableWindow(mBrowseButton, true);
  // The field is filled again on enabling, so it shows the current path; Disable leaves its text
  // alone.
  Refresh();
}

void CFilePathController::Disable()
{
  UWindowsUtils::EnableWindow(mPathField, false);
  UWindowsUtils::EnableWindow(mBrowseButton, false);
}

bool CFilePathController::ListenToMessage(long message, const void* p, const void* q)
{
  // Only a commit from the bound field is handled; messages from other senders go on to the base
  // class.
  if (message == CEntryField::kEntryCommitted && mPathField && p == mPathField) {
    EnterFilePath();
    return true;
  }
  return CListener::ListenToMessage(message, p, q);
}

bool CFilePathController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (what == CPersistFile::kFilePathChanged) {
    ReflectFilePath();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}
