/*
 * Checks the settings for screen capture, the hot keys and the recorder setting that combines
 * them. Capture sizes are rounded to multiples of eight before they are compared or stored. The
 * window handle is copied between objects but left out of the saved bytes. The recorder setting
 * adds codecs, an audio source and three hot keys, and must read back exactly what it saved. It
 * shares its type code with the plain capture setting, so the last test shows what that code
 * creates and what a clone keeps.
 */
#include "CScreenRecorderSetting.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives a handle that is not null and is the same on every call. The variable is static so that
// its address stays valid, and it serves only for comparison, not as a real window.
HWND SomeWindow()
{
  static int window;
  return reinterpret_cast<HWND>(&window);
}

TEST(CScreenCaptureSettingTest, CaptureSizesAreMultiplesOfEight)
{
  struct {
    unsigned short requested;
    unsigned short stored;
  } sizes[] = {{321, 328}, {240, 240}, {0, 0}, {1, 8}, {65528, 65528}, {65529, 65528}, {65535, 65528}};
  for (const auto& size : sizes) {
    CScreenCaptureSetting setting;
    setting.SetWidth(size.requested);
    setting.SetHeight(size.requested);
    EXPECT_EQ(setting.GetWidth(), size.stored) << size.requested;
    EXPECT_EQ(setting.GetHeight(), size.stored) << size.requested;
  }

  CScreenCaptureSetting setting;
  CChangeRecorder recorder{&setting};
  EXPECT_TRUE(setting.SetWidth(321));
  // 321 was stored as 328, so giving 328 now is no change. In the same way 239 rounds to the 240
  // that a new setting already has. The comparison therefore has to come after the rounding.
  EXPECT_FALSE(setting.SetWidth(328));
  EXPECT_FALSE(setting.SetHeight(239));
  EXPECT_EQ(recorder.Codes(), Codes{"scct"});
}

TEST(CScreenCaptureSettingTest, TheWindowIsCopiedButNotStored)
{
  CScreenCaptureSetting setting;
  CChangeRecorder recorder{&setting};
  setting.SetCapture(kCaptureWindow);
  setting.SetWindow(SomeWindow());
  setting.SetX(16);
  setting.SetY(8);
  setting.SetCaptureCursor(false);
  EXPECT_EQ(recorder.Codes(), (Codes{"sccq", "sccw", "sccr", "sccs", "sccv"}));

  CScreenCaptureSetting copy;
  copy = setting;
  // Assignment carries the handle over, unlike the stored form checked next.
  EXPECT_EQ(copy.GetWindow(), SomeWindow());

  CPlainWriter expected;
  // The handle would stand next to the capture mode or the position if it were stored, but the
  // position follows the mode directly. 320 by 240 is the size of a new setting, and the last byte
  // is the cursor flag that was switched off.
  expected.Header(setting).Long(kCaptureWindow).Short(16).Short(8).Short(320).Short(240).Byte(0);
  EXPECT_EQ(PlainBytes(setting), expected.Bytes());
}

TEST(CHotKeyTest, ANewHotKeyIsCtrlAltEscape)
{
  CHotKey key;
  EXPECT_TRUE(key.GetCtl());
  EXPECT_TRUE(key.GetAlt());
  EXPECT_FALSE(key.GetShift());
  EXPECT_EQ(key.GetKeyCode(), VK_ESCAPE);

  CChangeRecorder recorder{&key};
  key.SetShift(true);
  key.SetKeyCode(VK_END);
  key.SetCtl(false);
  key.SetAlt(false);
  EXPECT_EQ(recorder.Codes(), (Codes{"hotn", "hoto", "hotl", "hotm"}));
  // The bytes follow a fixed order of Ctrl, Alt, Shift and key code, not the order of the calls
  // above: two flags off, Shift on, then the key.
  EXPECT_EQ(PlainBytes(key), CPlainWriter().Header(key).Byte(0).Byte(0).Byte(1).Byte(VK_END).Bytes());
}

TEST(CScreenRecorderSettingTest, TheHotKeysAreCtrlWithEnterEndAndEscape)
{
  CScreenRecorderSetting setting;
  // The virtual key codes of Enter, End and Escape, by hot key index.
  const unsigned char keyCodes[] = {13, 35, 27};
  for (int i = 0; i < 3; ++i) {
    const CHotKey* key = setting.GetHotKey(i);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->GetCtl()) << i;
    // A hot key made on its own starts with Alt on, so the recorder setting has to switch it off
    // for all three.
    EXPECT_FALSE(key->GetAlt()) << i;
    EXPECT_FALSE(key->GetShift()) << i;
    EXPECT_EQ(key->GetKeyCode(), keyCodes[i]) << i;
  }
  // Indexes outside 0 to 2 give null on either side, so callers can test the result.
  EXPECT_EQ(setting.GetHotKey(3), nullptr);
  EXPECT_EQ(setting.GetHotKey(-1), nullptr);
  EXPECT_FALSE(setting.GetCaptureAudio());
  EXPECT_TRUE(setting.GetMinimizeWhenCapture());
}

TEST(CScreenRecorderSettingTest, SavedAndLoadedOnItsOwnKeepsAllButTheWindow)
{
  CScreenRecorderSetting setting;
  CChangeRecorder recorder{&setting};
  setting.SetCapture(kCaptureFollowCursor);
  setting.SetWidth(641);
  setting.SetWindow(SomeWindow());
  setting.GetVideoCodec()->SetVideoType(kVideoMotionJpeg);
  setting.GetAudioCodec()->SetBitrate(64000);
  setting.GetAudioSource()->SetDevice("Card");
  setting.GetAudioSource()->SetConnector("Mic");
  setting.GetHotKey(1)->SetShift(true);
  setting.GetHotKey(2)->SetKeyCode(VK_RETURN);
  setting.SetCaptureAudio(true);
  setting.SetMinimizeWhenCapture(false);
  setting.SetFilePath("/rec/screen.avi");
  // Just the six calls on the setting itself are heard. Changes to its codecs, audio source and
  // hot keys do not reach a recorder attached to the setting.
  EXPECT_EQ(recorder.Codes(), (Codes{"sccq", "scct", "sccw", "srcq", "srcr", "srcs"}));
  EXPECT_EQ(setting.GetObjectType(), 'sccp');
  // The recorder setting reports the capture setting's code 'sccp' and does not answer to 'srcp'.
  EXPECT_FALSE(setting.IsInstanceOf('srcp'));

  CPersistStorage storage;
  setting.Save(storage);
  CScreenRecorderSetting loaded;
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  // Nothing may be left over: Load has to read as many bytes as Save wrote, or a record after this
  // one would start in the wrong place.
  EXPECT_EQ(storage.GetRemaining(), 0u);
  EXPECT_EQ(loaded.GetCapture(), kCaptureFollowCursor);
  // 641 was rounded up to 648 before it was saved.
  EXPECT_EQ(loaded.GetWidth(), 648);
  EXPECT_EQ(loaded.GetWindow(), nullptr);
  EXPECT_EQ(loaded.GetVideoCodec()->GetVideoType(), kVideoMotionJpeg);
  EXPECT_EQ(loaded.GetAudioCodec()->GetBitrate(), 64000u);
  EXPECT_EQ(loaded.GetAudioSource()->GetDevice(), "Card");
  EXPECT_EQ(loaded.GetAudioSource()->GetConnector(), "Mic");
  EXPECT_TRUE(loaded.GetHotKey(1)->GetShift());
  EXPECT_EQ(loaded.GetHotKey(2)->GetKeyCode(), VK_RETURN);
  EXPECT_TRUE(loaded.GetCaptureAudio());
  EXPECT_FALSE(loaded.GetMinimizeWhenCapture());
  EXPECT_EQ(loaded.GetFilePath(), "/rec/screen.avi");
}

TEST(CScreenRecorderSettingTest, ItsCodeMakesACaptureSetting)
{
  std::unique_ptr<CPersistObject> made(CMetaClassController::CreateOne('sccp'));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<CScreenCaptureSetting*>(made.get()), nullptr);
  // Creating by code gives the plain capture setting, without the recorder's parts. A saved
  // recorder setting must therefore be loaded into an object that already is one, as the test
  // above does.
  EXPECT_EQ(dynamic_cast<CScreenRecorderSetting*>(made.get()), nullptr);

  // A clone in memory stays what it is.
  CScreenRecorderSetting setting;
  // Cloning cannot go by the type code alone, since that would give the smaller class.
  std::unique_ptr<CPersistObject> clone(setting.Clone());
  EXPECT_NE(dynamic_cast<CScreenRecorderSetting*>(clone.get()), nullptr);
}

} // namespace
