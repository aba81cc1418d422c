/*
 * Tests the binding of three modifier check boxes and a key list to a hot key record. Setting the
 * record must update the controls at once; in the other direction the test acts on a control and
 * then calls the matching Enter method itself, since this host has no command callback. The key
 * list is checked row by row against the controller's own table.
 */
#include "CHotKeyController.h"

#include "CHotKey.h"
#include "ControlHost.h"

#include <gtest/gtest.h>

namespace {

class HotKeyControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (CButton* box : {&mCtl, &mAlt, &mShift})
      mHost.Add(*box, BS_AUTOCHECKBOX);
    mHost.Add(mKey, false);
    mController.SetControls(&mCtl, &mAlt, &mShift, &mKey);
    mController.SetHotKey(&mHotKey);
  }
  // Unbinds the record before the fixture's members are destroyed.
  void TearDown() override { mController.SetHotKey(nullptr); }

  CControlHost mHost;
  CButton mCtl, mAlt, mShift;
  CComboBox mKey;
  CHotKey mHotKey;
  CHotKeyController mController;
};

TEST_F(HotKeyControllerTest, EveryKeyOfTheTableRoundTrips)
{
  std::vector<std::string> items = Items(mKey);
  // Stops the test when the counts differ, because the loop below indexes the items by table row.
  ASSERT_EQ(size_t(CHotKeyController::kKeyCount), items.size());
  EXPECT_EQ("BkSp", items.front());
  EXPECT_EQ("Right Arrow", items[11]);
  EXPECT_EQ("F12", items.back());
  for (int i = 0; i < CHotKeyController::kKeyCount; ++i) {
    const CHotKeyController::SKey& key = CHotKeyController::kKeys[i];
    SCOPED_TRACE(key.name);
    EXPECT_EQ(key.name, items[size_t(i)]);
    mHotKey.SetKeyCode(key.code);
    EXPECT_STREQ(key.name, SelectedText(mKey));
    // Choosing the key after another one stores its code.
    mHotKey.SetKeyCode(i == 0 ? 0x7B : 0x08);
    // The record was just moved to another key, F12 (0x7B) for the first row and BkSp (0x08) for
    // the others, so the row's code can come back only through this selection.
    UserSelect(mKey, i);
    mController.EnterKeyCode();
    EXPECT_EQ(key.code, mHotKey.GetKeyCode());
  }
  EXPECT_EQ(0x2C, CHotKeyController::kKeys[14].code);
  EXPECT_STREQ("PrtScn", CHotKeyController::kKeys[14].name);
}

TEST_F(HotKeyControllerTest, AKeyOutsideTheTableSelectsNothing)
{
  // Starts from a key the table has, so that the empty selection afterwards is a change and not
  // the opening state.
  mHotKey.SetKeyCode(0x2C);
  EXPECT_STREQ("PrtScn", SelectedText(mKey));
  mHotKey.SetKeyCode(0x13);
  EXPECT_EQ(CB_ERR, mKey.GetCurSel());
}

TEST_F(HotKeyControllerTest, TheModifiersAreBoundBothWays)
{
  // Member pointers let one loop test the three modifiers in the same way.
  struct SCase {
    CButton* box;
    bool (CHotKey::*get)() const;
    bool (CHotKey::*set)(bool);
    void (CHotKeyController::*enter)();
  };
  const SCase cases[] = {
      {&mCtl, &CHotKey::GetCtl, &CHotKey::SetCtl, &CHotKeyController::EnterCtl},
      {&mAlt, &CHotKey::GetAlt, &CHotKey::SetAlt, &CHotKeyController::EnterAlt},
      {&mShift, &CHotKey::GetShift, &CHotKey::SetShift, &CHotKeyController::EnterShift},
  };
  for (const SCase& c : cases) {
    (mHotKey.*c.set)(false);
    EXPECT_EQ(BST_UNCHECKED, c.box->GetCheck());
    // The box toggles itself, from the unchecked state just verified to checked; the record learns
    // of it through the Enter call that follows.
    UserClick(*c.box);
    (mController.*c.enter)();
    EXPECT_TRUE((mHotKey.*c.get)());
    (mHotKey.*c.set)(false);
    EXPECT_EQ(BST_UNCHECKED, c.box->GetCheck());
  }
  mController.Disable();
  EXPECT_FALSE(mCtl.IsWindowEnabled());
  EXPECT_FALSE(mKey.IsWindowEnabled());
  mController.Enable();
  EXPECT_TRUE(mShift.IsWindowEnabled());
}

}  // namespace
