/*
 * Checks that a combo box of file types and the container kind in a media record follow each
 * other. The controller is made for either the audio or the video list; the host window forwards a
 * changed selection to it, and it stores the kind in the record. Changes to the record are
 * expected to come back to the list, except for kinds the list does not hold.
 */
#include "CFileTypeController.h"

#include "ControlHost.h"

#include "CMediaInfo.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CFileTypeControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mHost.Add(mFileType, false);
    mHost.onCommand = [this](CWnd* control, UINT code) {
      // Until Bind has run there is no controller to tell.
      if (control == &mFileType && code == CBN_SELCHANGE && mController)
        mController->EnterFileType();
    };
  }
  void Bind(bool audio)
  {
    // The new controller is built before the one from an earlier Bind is destroyed, and takes over
    // the combo box after that.
    mController = std::make_unique<CFileTypeController>(audio);
    mController->SetControls(&mFileType);
    mController->SetMediaInfo(&mMedia);
  }

  CControlHost mHost;
  CComboBox mFileType;
  CMediaInfo mMedia;
  std::unique_ptr<CFileTypeController> mController;
};

TEST_F(CFileTypeControllerTest, TheListsAndTheirContainerKinds)
{
  struct Case {
    bool audio;
    const char* text;
    ESplitterType type;
  };
  const Case cases[] = {
      {true, "WAV - Uncompressed", kSplitterWav},
      {true, "MP3 - MPEG Layer3", ESplitterType(3)},
      {true, "WMA - Windows Media Audio", kSplitterWindowsMedia},
      {true, "AVI (Audio Only)", kSplitterAvi},
      {false, "AVI", kSplitterAvi},
      {false, "WMV", kSplitterWindowsMedia},
  };
  for (bool audio : {true, false}) {
    // QuickTime is in neither list, so the combo box must start with nothing selected.
    mMedia.SetSplitterType(kSplitterQuickTime);
    Bind(audio);
    EXPECT_EQ(Items(mFileType), audio ? (std::vector<std::string>{"WAV - Uncompressed", "MP3 - MPEG Layer3",
                                                                     "WMA - Windows Media Audio", "AVI (Audio Only)"})
                                         : (std::vector<std::string>{"AVI", "WMV"}));
    EXPECT_EQ(mFileType.GetCurSel(), CB_ERR) << "a kind outside the list";
    for (const Case& c : cases) {
      if (c.audio != audio)
        continue;
      UserSelect(mFileType, mFileType.FindStringExact(-1, c.text));
      EXPECT_EQ(mMedia.GetSplitterType(), c.type) << c.text;
      // Having chosen "WMV", for example, the record moves to QuickTime and the list must still
      // show "WMV".
      mMedia.SetSplitterType(kSplitterQuickTime);
      EXPECT_EQ(SelectedText(mFileType), c.text) << "a kind outside the list leaves the selection";
      mMedia.SetSplitterType(c.type);
      EXPECT_EQ(SelectedText(mFileType), c.text);
    }
  }
}

} // namespace
