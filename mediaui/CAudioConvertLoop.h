// Converts the media files of a converter setting one after the other, each into a file of
// its target name in the setting's output folder. An existing output is replaced only when
// the user agrees; files that cannot be converted are named once, when the batch is over.
// The progress spans the whole batch, weighted by the files' durations.
#pragma once

#include "CConversionMediaFile.h"
#include "CDirectShowLoop.h"
#include "CPointerList.h"
#include "CRepeatPrompter.h"
#include "CWindowsProgressAction.h"
#include "afx.h"

class CAudioConverterSetting;
class CAudioWriterAdministrator;
class CAudioWriterSetting;

class CAudioConvertLoop : public CDirectShowLoop, public CWindowsProgressAction {
public:
  CAudioConvertLoop();
  CAudioConvertLoop(const CAudioConvertLoop&) = delete;
  CAudioConvertLoop& operator=(const CAudioConvertLoop&) = delete;
  ~CAudioConvertLoop() override;

  CDirectShowAdministrator* CreateAdministrator() override;
  // Forgets the failures and the remembered overwrite answer of an earlier batch.
  bool Start() override;
  // Reports nothing.
  void Cancel() override;
  bool NextItem() override;
  bool ProcessItem() override;
  void FailItem() override;
  // Names the files that were not converted, in one message.
  void FinishLoop() override;
  // Null unless the setting is an audio converter setting.
  virtual CAudioConverterSetting* GetAudioSetting() const;

  char* GetText() override;
  double GetProgress() override;
  CProgressAction* GetChildAction() override;

  // Not owned; the loop converts its files.
  void SetSetting(CAudioWriterSetting* setting) { mSetting = setting; }
  // Whether the current item may be written: its output is not the input itself, and an
  // existing output may be replaced.
  bool ValidateFileItem();

protected:
  // The files of the setting; none without a setting of the loop's kind.
  virtual int GetItemCount() const;
  virtual CConversionMediaFile* GetItem(int index) const;
  virtual int GetItemIndex(const CConversionMediaFile* item) const;

  CAudioWriterSetting* GetSetting() const { return mSetting; }
  CConversionMediaFile* GetCurrentItem() const { return mCurrentItem; }
  // The output folder followed by the current item's target name.
  CString GetOutputPath() const;
  // The current item as the converter's input.
  template <class TConverter>
  void ConfigureInput(TConverter& converter) const
  {
    converter.SetInputFile(mCurrentItem->GetFilePath());
    converter.SetInputSplitterType(mCurrentItem->GetSplitterType());
    converter.SetInputAudioType(mCurrentItem->GetAudioType());
    converter.SetInputDuration(mCurrentItem->GetDuration());
  }
  // The setting's output container, audio type and format, and the output path.
  void ConfigureAudio(CAudioWriterAdministrator& administrator);
  // Builds the graph and starts it.
  bool Run();

private:
  CRepeatPrompter mOverwritePrompter;
  CAudioWriterSetting* mSetting = nullptr;
  CConversionMediaFile* mCurrentItem = nullptr;
  double mTotalDuration = 0;
  double mDoneDuration = 0;
  CPointerList mFailedItems;
};
