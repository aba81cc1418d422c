/*
 * Sends keys through an accelerator table and checks which become WM_COMMAND and which reach an
 * edit field. The fixture registers the table as a resource, builds a window with a menu and a
 * child edit, and installs a WH_GETMESSAGE hook that runs TranslateAccelerator on what the thread
 * reads. A key pressed in the first test thus goes from hook to table to window procedure, and the
 * results land in fixture vectors. The second test calls TranslateAccelerator directly with
 * messages of its own. The static callbacks find the running fixture through sTest, which must be
 * set while the hook is installed.
 */
#include "ControlParent.h"
#include "KeyInput.h"
#include "windows.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

const WORD kUndo = 100, kCopy = 101, kPaste = 102, kNextPane = 103, kPreviousPane = 104, kClearWord = 105,
           kHash = 106;

// Entries with FVIRTKEY hold a virtual-key code and match only with the listed modifiers down. The
// last one holds a character instead, so it is compared with the character typed, and the Shift
// that a keyboard needs for '#' is no mismatch.
const ACCEL kTable[] = {
    {FVIRTKEY | FCONTROL | FNOINVERT, 'Z', kUndo},
    {FVIRTKEY | FALT | FNOINVERT, VK_BACK, kUndo},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_INSERT, kCopy},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_INSERT, kPaste},
    {FVIRTKEY | FNOINVERT, VK_F6, kNextPane},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_F6, kPreviousPane},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_BACK, kClearWord},
    {FNOINVERT, '#', kHash},
};
const QZRESOURCE kResources[] = {{RT_ACCELERATOR, 7, kTable, DWORD(sizeof kTable)}};

struct Command {
  WORD id;
  // The high word of wParam: 1 for a command from an accelerator, 0 for one chosen from a menu.
  WORD code;
  bool operator==(const Command&) const = default;
};

// The window that owns the table. Its menu holds Undo, shown disabled until the window
// updates it, and Clear Word, which the update disables, as a frame does for a command that
// nobody handles.
class AcceleratorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QzEnsureApplication();
    // Set before the window and the hook exist, because Read uses the pointer without a null test.
    sTest = this;
    mModule = QzRegisterResources("accelerators", kResources, int(std::size(kResources)));
    table = LoadAccelerators(mModule, MAKEINTRESOURCE(7));
    ASSERT_NE(table, nullptr);
    // SetUp runs once per test, but a class name can be registered only once in a process, so the
    // static keeps the first result for later tests.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = TargetProc;
      wc.lpszClassName = "AcceleratorTarget";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window = CreateWindowEx(0, "AcceleratorTarget", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
    HMENU bar = CreateMenu();
    edit = CreatePopupMenu();
    // Undo starts grayed, so the Undo cases can send their command only if the WM_INITMENUPOPUP
    // update runs first and enables it.
    AppendMenu(edit, MF_STRING | MF_GRAYED, kUndo, "&Undo\tCtrl+Z");
    AppendMenu(edit, MF_STRING, kClearWord, "Clear Word");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    SetMenu(window, bar);
    field = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, window, nullptr, nullptr, nullptr);
    // Comes last, when the window and table that Read hands to TranslateAccelerator are there.
    mHook = SetWindowsHookEx(WH_GETMESSAGE, Read, nullptr, 0);
    ASSERT_NE(mHook, nullptr);
  }
  void TearDown() override
  {
    // The hook goes first, since Read would otherwise translate with a window and a table that are
    // being destroyed.
    UnhookWindowsHookEx(mHook);
    // Fetched while the window still lives; GetMenu has nothing to ask afterwards.
    HMENU bar = GetMenu(window);
    DestroyWindow(window);
    DestroyMenu(bar);
    QzProcessPendingMessages();
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    QzUnregisterResources(mModule);
    sTest = nullptr;
  }

  // A key pressed and released in the edit field, which holds "ab" with the caret at its end.
  void Press(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
  {
    QLineEdit* line = WidgetOfWindow<QLineEdit>(field);
    ASSERT_NE(line, nullptr);
    line->setText("ab");
    line->setCursorPosition(2);
    // The logs are emptied after the field is filled, so they hold what the key caused and nothing
    // from the preparation.
    commands.clear();
    reads.clear();
    updates = 0;
    PressKey(line, key, modifiers, text);
  }
  std::string FieldText() const { return WidgetOfWindow<QLineEdit>(field)->text().toStdString(); }

  HACCEL table = nullptr;
  HWND window = nullptr;
  HWND field = nullptr;
  HMENU edit = nullptr;
  std::vector<Command> commands;
  std::vector<MSG> reads;
  int updates = 0;

private:
  // As an application's loop does: every key the thread reads goes through the table.
  static LRESULT Read(int code, WPARAM wParam, LPARAM lParam)
  {
    auto* message = reinterpret_cast<MSG*>(lParam);
    // The copy is taken before translation, so reads keeps the original key message even when it
    // is turned into WM_NULL below.
    sTest->reads.push_back(*message);
    // A translated key must not also be typed; as WM_NULL it does nothing when dispatched.
    if (TranslateAccelerator(sTest->window, sTest->table, message))
      message->message = WM_NULL;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
  {
    // A zero lParam marks a command from a menu or an accelerator. Notifications of the edit field
    // carry its window handle there and stay out of the list.
    if (sTest && message == WM_COMMAND && lParam == 0)
      sTest->commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    if (sTest && message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == sTest->edit) {
      // Counted so that a test can tell whether the menu was updated: once for a command that
      // stands in it, not at all for one such as Copy that does not.
      ++sTest->updates;
      EnableMenuItem(sTest->edit, kUndo, MF_ENABLED);
      EnableMenuItem(sTest->edit, kClearWord, MF_GRAYED);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  static AcceleratorTest* sTest;
  HINSTANCE mModule = nullptr;
  HHOOK mHook = nullptr;
};
AcceleratorTest* AcceleratorTest::sTest = nullptr;

TEST_F(AcceleratorTest, KeyChordsSendTheirCommandsAndOtherKeysReachTheField)
{
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    WORD command;  // 0: none, the key reaches the field
    UINT read;     // the key-down message the thread read
    int updates;   // menu updates before the command went
    const char* field;
  } cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, "\x1a", kUndo, WM_KEYDOWN, 1, "ab"},
      {Qt::Key_Backspace, Qt::AltModifier, "", kUndo, WM_SYSKEYDOWN, 1, "ab"},
      {Qt::Key_Insert, Qt::ControlModifier, "", kCopy, WM_KEYDOWN, 0, "ab"},
      {Qt::Key_Insert, Qt::ShiftModifier, "", kPaste, WM_KEYDOWN, 0, "ab"},
      {Qt::Key_F6, Qt::NoModifier, "", kNextPane, WM_KEYDOWN, 0, "ab"},
      {Qt::Key_F6, Qt::ShiftModifier, "", kPreviousPane, WM_KEYDOWN, 0, "ab"},
      {Qt::Key_NumberSign, Qt::ShiftModifier, "#", kHash, WM_KEYDOWN, 0, "ab"},
      // A chord with a modifier more or less than the table's is another key.
      {Qt::Key_Z, Qt::NoModifier, "z", 0, WM_KEYDOWN, 0, "abz"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", 0, WM_KEYDOWN, 0, "ab"},
      {Qt::Key_Backspace, Qt::NoModifier, "", 0, WM_KEYDOWN, 0, "a"},
      {Qt::Key_F6, Qt::AltModifier, "", 0, WM_SYSKEYDOWN, 0, "ab"},
      // The update leaves Clear Word disabled: nothing is sent and the field clears the word.
      {Qt::Key_Backspace, Qt::ControlModifier, "", 0, WM_KEYDOWN, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt());
    Press(c.key, c.modifiers, QString::fromLatin1(c.text));
    // At most one command is expected for a press and release together, so a command repeated on
    // key-up would fail here.
    std::vector<Command> expected;
    if (c.command)
      expected.push_back({c.command, 1});
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(FieldText(), c.field);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.front().message, c.read);
    EXPECT_EQ(reads.front().hwnd, field);
    // Bit 29 of lParam tells whether Alt was down. It is 1 for the two Alt rows, which are read as
    // WM_SYSKEYDOWN, and 0 for the others.
    EXPECT_EQ((reads.front().lParam >> 29) & 1, c.read == WM_SYSKEYDOWN ? 1 : 0);
  }
}

TEST_F(AcceleratorTest, OnlyKeyDownsAndCharactersOfALiveWindowTranslate)
{
  // Messages made here are read with the keyboard as its last key left it: no modifier down.
  Press(Qt::Key_A, Qt::NoModifier, "a");
  MSG down{field, WM_KEYDOWN, VK_F6, 1, 0, {0, 0}};
  // 0xC0000001 is a repeat count of 1 with bits 30 and 31 set: the key was down before and is now
  // being released.
  MSG up{field, WM_KEYUP, VK_F6, LPARAM(0xC0000001), 0, {0, 0}};
  MSG character{field, WM_CHAR, '#', 1, 0, {0, 0}};
  // VK_F6 has the value of the letter 'u'. As WM_CHAR it is that letter, and must not match an
  // entry that asks for the virtual key.
  MSG virtualKeyAsCharacter{field, WM_CHAR, VK_F6, 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(window, table, &up), 0);
  EXPECT_EQ(TranslateAccelerator(window, table, &virtualKeyAsCharacter), 0);
  EXPECT_EQ(TranslateAccelerator(window, nullptr, &down), 0);
  EXPECT_EQ(TranslateAccelerator(window, table, nullptr), 0);
  // The refused calls come first, so the list must still be empty; the same F6 message then
  // translates once it gets a table.
  EXPECT_TRUE(commands.empty());
  EXPECT_NE(TranslateAccelerator(window, table, &down), 0);
  EXPECT_NE(TranslateAccelerator(window, table, &character), 0);
  EXPECT_EQ(commands, (std::vector<Command>{{kNextPane, 1}, {kHash, 1}}));

  EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(8)), nullptr);
  EXPECT_FALSE(DestroyAcceleratorTable(nullptr));
  HWND gone = CreateWindowEx(0, "AcceleratorTarget", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  DestroyWindow(gone);
  // This F6 message was translated above for the live window, so the destroyed one is what makes
  // it fail.
  EXPECT_EQ(TranslateAccelerator(gone, table, &down), 0);
}

}  // namespace
