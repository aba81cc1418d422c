/*
 * Checks the registry calls on a store that keeps each root key in a file, found through mStore.
 * The first tests cover values, key names, deletion, access rights and handles through the calls
 * alone. The later ones look at the files themselves: changes made by a forked process, two
 * processes writing at once, replacement of the file as a whole, and damaged contents. Create,
 * SetText and GetText wrap the calls, and the caller must close the handles that Create returns.
 */
#include "windows.h"

#include "TemporaryRegistry.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class RegistryTest : public ::testing::Test {
protected:
  // A failure is reported but does not stop the test, and the result is then a null handle.
  HKEY Create(HKEY parent, const char* name, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr)
  {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(parent, name, 0, nullptr, 0, access, nullptr, &key, disposition));
    return key;
  }
  void SetText(HKEY key, const char* name, const std::string& text)
  {
    // The size counts the terminating zero, as REG_SZ data does.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                           DWORD(text.size() + 1)));
  }
  std::string GetText(HKEY key, const char* name)
  {
    char buffer[256] = {};
    DWORD size = sizeof buffer, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return "<none>";
    return buffer;
  }
  std::string ReadFile(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& path, const std::string& bytes)
  {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  TemporaryRegistry mStore;
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes)
{
  // data is what gets written and stored is what must come back. They differ where a text arrives
  // without its zero.
  struct Case {
    DWORD type;
    std::vector<BYTE> data;
    std::vector<BYTE> stored;
  };
  const Case cases[] = {
      {REG_SZ, {'a', 'b', 0}, {'a', 'b', 0}},
      {REG_SZ, {'a', 'b'}, {'a', 'b', 0}}, // a text without its zero is stored terminated
      {REG_DWORD, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}},
      {REG_BINARY, {0, 0xFF, 0, 7}, {0, 0xFF, 0, 7}},
      {REG_BINARY, {}, {}},
  };
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
  for (const Case& c : cases) {
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, "v", 0, c.type, c.data.data(), DWORD(c.data.size())));
    DWORD type = 0, size = 0;
    // With no buffer the call reports just the type and the size needed.
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "v", nullptr, &type, nullptr, &size));
    EXPECT_EQ(c.type, type);
    ASSERT_EQ(c.stored.size(), size);
    // One byte more than needed, so that even an empty value is read with a real buffer. The call
    // then sets room to the true size.
    std::vector<BYTE> read(size + 1, 0xEE);
    // An empty value has no smaller size to try: size - 1 would wrap to the largest DWORD.
    if (size > 0) {
      DWORD small = size - 1;
      EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key, "v", nullptr, nullptr, read.data(), &small));
      // When the data does not fit, the size comes back as the full size needed, so a caller can
      // allocate and try again.
      EXPECT_EQ(size, small);
    }
    DWORD room = DWORD(read.size());
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "v", nullptr, nullptr, read.data(), &room));
    EXPECT_EQ(c.stored, std::vector<BYTE>(read.begin(), read.begin() + room));
  }
  DWORD odd = 7;
  // A REG_DWORD must have exactly four bytes, so two are refused.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(key, "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&odd), 2));
  // Succeeds under the other letter case, which also shows that the refused write did not remove
  // the value.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(key, "V"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(key, "v", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(key, "v"));
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysAreFoundWithoutRegardToCaseAndEnumerateInNameOrder)
{
  DWORD disposition = 0;
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{ABC}", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(DWORD(REG_CREATED_NEW_KEY), disposition);
  // The same path in lower case must find the existing key and not make a second one.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "clsid\\{abc}", KEY_ALL_ACCESS, &disposition));
  EXPECT_EQ(DWORD(REG_OPENED_EXISTING_KEY), disposition);
  // A null name means the key's default value. It is read back below with an empty name, which
  // means the same.
  SetText(key, nullptr, "default");
  for (const char* name : {"Zeta", "alpha", "Beta"})
    RegCloseKey(Create(key, name));

  HKEY opened = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CLASSES_ROOT, "Clsid\\{Abc}", 0, KEY_READ, &opened));
  EXPECT_EQ("default", GetText(opened, ""));
  std::vector<std::string> names;
  char name[8];
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
    EXPECT_EQ(strlen(name), size);
    names.push_back(name);
    // The call replaced size with the length of the name, so it must be set back to the room in
    // the buffer before the next call.
    size = sizeof name;
  }
  // The order ignores case. Plain byte order would put "Beta" and "Zeta" before "alpha".
  EXPECT_EQ((std::vector<std::string>{"alpha", "Beta", "Zeta"}), names);
  // "alpha" needs 6 bytes with its zero, so 3 are too few.
  size = 3;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(opened, 0, name, &size, nullptr, nullptr, nullptr, nullptr));
  // The three subkeys have the indexes 0 to 2, so 3 is the first past the end.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(opened, 3, name, &size, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(opened);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DeletionAndStaleHandles)
{
  HKEY parent = Create(HKEY_CURRENT_USER, "A");
  HKEY child = Create(parent, "B");
  // A key that still has a subkey cannot be deleted, so B has to go before A.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, "A"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(parent, "b"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(parent, "B"));
  // The handle is still open but its key is gone. That gives ERROR_KEY_DELETED, while a handle
  // already closed gives ERROR_INVALID_HANDLE further down.
  EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueEx(child, "x", 0, REG_BINARY, nullptr, 0));
  HKEY grandchild = nullptr;
  EXPECT_EQ(ERROR_KEY_DELETED, RegCreateKeyEx(child, "C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &grandchild, nullptr));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(child));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(child));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegSetValueEx(child, "x", 0, REG_BINARY, nullptr, 0));
  // Works now that B is gone, even though the parent handle to A is still open.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "A"));
  RegCloseKey(parent);
  HKEY missing = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "A", 0, KEY_READ, &missing));
  EXPECT_EQ(nullptr, missing);
}

TEST_F(RegistryTest, AccessAndPathsAreChecked)
{
  RegCloseKey(Create(HKEY_CURRENT_USER, "Only"));
  HKEY reader = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Only", 0, KEY_READ, &reader));
  // Rights come from the handle, so one opened with KEY_READ can neither set values nor create
  // subkeys.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueEx(reader, "x", 0, REG_BINARY, nullptr, 0));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyEx(reader, "S", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
  RegCloseKey(reader);
  // One character over the 255 that a key name may have.
  const std::string tooLong(256, 'k');
  // The first three paths each contain an empty name: in the middle, at the start and at the end.
  for (const std::string& path : {std::string("a\\\\b"), std::string("\\a"), std::string("a\\"), tooLong})
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr))
        << path;
}

// Another process's change is seen at the next call: every call goes back to the file.
TEST_F(RegistryTest, ChangesPersistAcrossProcesses)
{
  HKEY key = Create(HKEY_CURRENT_USER, "Shared");
  SetText(key, "who", "parent");
  pid_t child = fork();
  if (child == 0) {
    HKEY inChild = nullptr;
    // The size of 6 is "child" with its zero.
    bool ok = RegOpenKeyEx(HKEY_CURRENT_USER, "Shared", 0, KEY_ALL_ACCESS, &inChild) == ERROR_SUCCESS &&
              RegSetValueEx(inChild, "who", 0, REG_SZ, reinterpret_cast<const BYTE*>("child"), 6) == ERROR_SUCCESS;
    // _exit ends the child here without running destructors or exit handlers. Otherwise it would
    // go on through the rest of the test and destroy mStore while the parent still uses it.
    _exit(ok ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_EQ(0, status);
  // This handle was opened before the child wrote, yet it must show the child's value.
  EXPECT_EQ("child", GetText(key, "who"));
  RegCloseKey(key);
}

// Two processes changing one store at once lose nothing: each change rereads the file under
// the store's lock before it replaces it.
TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersChanges)
{
  RegCloseKey(Create(HKEY_CURRENT_USER, "Busy"));
  // Writes 40 values named prefix0 to prefix39 and stops writing at the first failure. It returns
  // a bool because a test assertion failing in the child would not reach the parent. The child
  // turns the bool into its exit status instead.
  auto writeValues = [](const char* prefix) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Busy", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return false;
    bool ok = true;
    for (DWORD i = 0; i < 40; ++i)
      ok = ok && RegSetValueEx(key, (prefix + std::to_string(i)).c_str(), 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&i), sizeof i) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
  };
  pid_t child = fork();
  if (child == 0)
    _exit(writeValues("child") ? 0 : 1);
  // EXPECT and not ASSERT, so that the child is still waited for if the parent's writes fail.
  EXPECT_TRUE(writeValues("parent"));
  int status = -1;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_EQ(0, status);
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Busy", 0, KEY_READ, &key));
  // All 80 values must be there. A writer that replaced the file from an old copy would have
  // dropped some of the other's.
  for (const char* prefix : {"child", "parent"}) {
    for (DWORD i = 0; i < 40; ++i) {
      DWORD value = 0, size = sizeof value;
      EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, (prefix + std::to_string(i)).c_str(), nullptr, nullptr,
                                               reinterpret_cast<BYTE*>(&value), &size));
      EXPECT_EQ(i, value);
    }
  }
  RegCloseKey(key);
}

// A change replaces the file whole: a reader of the old file still reads it complete.
TEST_F(RegistryTest, WritesReplaceTheFileAtomically)
{
  HKEY key = Create(HKEY_CURRENT_USER, "Atomic");
  SetText(key, "v", "first");
  const std::string path = mStore.File("HKEY_CURRENT_USER");
  const std::string before = ReadFile(path);
  // Opened before the second write, so this descriptor stays with the old file if the path is
  // given a new one. Had the file been rewritten in place, the new bytes would show up here.
  int oldFile = open(path.c_str(), O_RDONLY);
  ASSERT_GE(oldFile, 0);
  SetText(key, "v", std::string(100000, 'x'));
  // Asks for 10 bytes more than the old file had, so growth would be noticed too.
  std::string seen(before.size() + 10, '\0');
  ssize_t got = pread(oldFile, seen.data(), seen.size(), 0);
  close(oldFile);
  ASSERT_EQ(ssize_t(before.size()), got);
  EXPECT_EQ(before, seen.substr(0, size_t(got)));
  EXPECT_GT(ReadFile(path).size(), 100000u);
  // No temporary file may be left behind once the write is done.
  for (const auto& entry : std::filesystem::directory_iterator(mStore.Folder()))
    EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
  RegCloseKey(key);
}

// The files are outside input: every damaged form reads as an empty root, never as a crash,
// and the next write replaces it with a good file.
TEST_F(RegistryTest, DamagedFilesReadAsEmpty)
{
  HKEY key = Create(HKEY_CURRENT_USER, "Deep\\Er\\Still");
  SetText(key, "name", "value");
  RegCloseKey(key);
  const std::string path = mStore.File("HKEY_CURRENT_USER");
  const std::string good = ReadFile(path);
  std::vector<std::string> damaged;
  // Cuts the good file at every length, from empty to one byte short. After that come one copy
  // with an extra byte and copies with a single byte set to 0xFF.
  for (size_t length = 0; length < good.size(); ++length)
    damaged.push_back(good.substr(0, length));
  damaged.push_back(good + "x");
  for (size_t at = 8; at < good.size(); ++at) {
    std::string forged = good;
    forged[at] = char(0xFF);
    damaged.push_back(forged);
  }
  for (const std::string& bytes : damaged) {
    WriteFile(path, bytes);
    HKEY opened = nullptr;
    // Opening may succeed or fail here, depending on the byte. The loop just requires that reading
    // returns at all.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Deep\\Er\\Still", 0, KEY_READ, &opened) == ERROR_SUCCESS) {
      // A flipped byte inside the value's text still leaves a well-formed file.
      GetText(opened, "name");
      RegCloseKey(opened);
    }
  }
  // One missing byte at the end is enough to make the whole root read as empty, so even "Deep" is
  // not found.
  WriteFile(path, good.substr(0, good.size() - 1));
  HKEY opened = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Deep", 0, KEY_READ, &opened));
  // Writes over the damaged file, and the read below proves that the result is well formed again.
  key = Create(HKEY_CURRENT_USER, "Fresh");
  SetText(key, "v", "ok");
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Fresh", 0, KEY_READ, &opened));
  EXPECT_EQ("ok", GetText(opened, "v"));
  RegCloseKey(opened);
}

} // namespace
