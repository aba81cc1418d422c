/*
 * Converts a batch by filling in the steps of CDirectShowLoop: Start sums up the durations,
 * NextItem moves through the setting's files, ProcessItem configures the administrator and runs
 * it, FailItem collects failures and FinishLoop reports them. The steps share mCurrentItem, from
 * which the output path, the input configuration, the text and the progress are taken, so NextItem
 * must have found an item before one can be processed.
 */
#include "CAudioConvertLoop.h"

#include "CAudioConverterAdministrator.h"
#include "CAudioConverterSetting.h"
#include "StWaitCursor.h"
#include "UFileUtils.h"
#include "UStringBuffer.h"

CAudioConvertLoop::CAudioConvertLoop() = default;

CAudioConvertLoop::~CAudioConvertLoop() = default;

CDirectShowAdministrator* CAudioConvertLoop::CreateAdministrator()
{
  return new CAudioConverterAdministrator;
}

// mSetting is held as the base type, so the kind is checked before the downcast. Where this gives
// null, the three item accessors answer with 0 files, a null item and index -1.
CAudioConverterSetting* CAudioConvertLoop::GetAudioSetting() const
{
  return mSetting && mSetting->IsInstanceOf(CAudioConverterSetting::kType) ? static_cast<CAudioConverterSetting*>(mSetting)
                                                                          : nullptr;
}

int CAudioConvertLoop::GetItemCount() const
{
  CAudioConverterSetting* setting = GetAudioSetting();
  return setting ? setting->GetFileCount() : 0;
}

CConversionMediaFile* CAudioConvertLoop::GetItem(int index) const
{
  CAudioConverterSetting* setting = GetAudioSetting();
  return setting ? setting->GetFile(index) : nullptr;
}

int CAudioConvertLoop::GetItemIndex(const CConversionMediaFile* item) const
{
  CAudioConverterSetting* setting = GetAudioSetting();
  return setting ? setting->GetFileIndex(item) : -1;
}

bool CAudioConvertLoop::Start()
{
  mFailedItems.RemoveAll();
  StartProgress();
  mCurrentItem = nullptr;
  mTotalDuration = 0;
  mDoneDuration = 0;
  for (int i = 0; i < GetItemCount(); ++i)
    if (CConversionMediaFile* item = GetItem(i))
      mTotalDuration += item->GetDuration();
  mOverwritePrompter.Reset();
  // The base class starts last, once the totals are ready and the current item is null, which is
  // what makes NextItem begin at index 0.
  return CDirectShowLoop::Start();
}

void CAudioConvertLoop::Cancel()
{
  CDirectShowLoop::Cancel();
  // With the list emptied, FinishLoop has nothing to report after a cancelled batch.
  mFailedItems.RemoveAll();
}

bool CAudioConvertLoop::NextItem()
{
  if (!mSetting)
    return false;
  int index = 0;
  // The item being left counts as done whether it was converted or failed, so the progress can
  // still reach the end. With durations of 10, 30 and 60, leaving the second item makes
  // mDoneDuration 40 and moves on to index 2.
  if (mCurrentItem) {
    mDoneDuration += mCurrentItem->GetDuration();
    index = GetItemIndex(mCurrentItem) + 1;
  }
  mCurrentItem = GetItem(index);
  return mCurrentItem != nullptr;
}

CString CAudioConvertLoop::GetOutputPath() const
{
  // The two parts are joined without a separator, so the setting's path has to end with one.
  return mSetting->GetFilePath() + mCurrentItem->GetTargetFile();
}

bool CAudioConvertLoop::ValidateFileItem()
{
  if (!mCurrentItem || !mSetting)
    return false;
  CString output = GetOutputPath();
  // Equal paths would write over the source while it is being read, so the item is refused without
  // a question.
  if (output == mCurrentItem->GetFilePath())
    return false;
  if (!UFileUtils::FileExist(output))
    return true;
  CString question;
  question.Format("The file %s already exists. Do you want to overwrite?", LPCSTR(output));
  return mOverwritePrompter.Prompt(question);
}

void CAudioConvertLoop::ConfigureAudio(CAudioWriterAdministrator& administrator)
{
  administrator.SetSplitterType(mSetting->GetSplitterType());
  administrator.SetAudioType(mSetting->GetAudioType());
  administrator.SetFilePath(GetOutputPath());
  administrator.SetSampleRate(mSetting->GetSampleRate());
  administrator.SetBitsPerSample(mSetting->GetBitsPerSample());
  administrator.SetChannelCount(mSetting->GetChannelCount());
  administrator.SetAudioBitrate(mSetting->GetAudioBitrate());
}

bool CAudioConvertLoop::Run()
{
  CDirectShowAdministrator* administrator = GetAdministrator();
  return administrator->Create() && administrator->Play();
}

bool CAudioConvertLoop::ProcessItem()
{
  // The cast relies on CreateAdministrator, which makes exactly this type.
  auto* administrator = static_cast<CAudioConverterAdministrator*>(GetAdministrator());
  if (!administrator || !GetAudioSetting() || !mCurrentItem || !ValidateFileItem())
    return false;
  // Set only after validation, so the overwrite question is not asked under a wait cursor.
  StWaitCursor wait;
  ConfigureInput(*administrator);
  ConfigureAudio(*administrator);
  return Run();
}

void CAudioConvertLoop::FailItem()
{
  // Only the pointer is kept, so the setting's files must stay alive until FinishLoop has read
  // their paths.
  if (mCurrentItem)
    mFailedItems.Add(mCurrentItem);
}

void CAudioConvertLoop::FinishLoop()
{
  if (mFailedItems.GetItemCount() == 0)
    return;
  CString text("The following files are not converted. Please make sure they exist, and the input file name is "
               "different from the output file name.\n");
  for (int i = 0; i < mFailedItems.GetItemCount(); ++i)
    text += static_cast<CConversionMediaFile*>(mFailedItems.GetAt(i))->GetFilePath() + "\n";
  AfxMessageBox(text, MB_OK);
  mFailedItems.RemoveAll();
}

char* CAudioConvertLoop::GetText()
{
  if (!mSetting || !mCurrentItem)
    return UStringBuffer::Text("");
  int count = GetItemCount();
  CString text;
  // The index counts from 0 and is shown from 1: the second of five gives "Converting 2 out of 5
  // files...", and a single one gives "file".
  text.Format("Converting %d out of %d file%s... %s", GetItemIndex(mCurrentItem) + 1, count, count > 1 ? "s" : "",
              GetEstimateTime());
  return UStringBuffer::Text(text);
}

double CAudioConvertLoop::GetProgress()
{
  // Avoids dividing by zero when there are no files or none has a duration.
  if (mTotalDuration <= 0)
    return 0;
  CProgressAction* administrator = GetChildAction();
  // With durations of 10, 30 and 60 and the second item half done, this is (0.5 * 30 + 10) / 100 =
  // 0.25.
  if (administrator && mCurrentItem)
    return (administrator->GetProgress() * mCurrentItem->GetDuration() + mDoneDuration) / mTotalDuration;
  return mDoneDuration / mTotalDuration;
}

CProgressAction* CAudioConvertLoop::GetChildAction()
{
  // Both converters are progress actions of their own.
  return dynamic_cast<CProgressAction*>(GetAdministrator());
}
