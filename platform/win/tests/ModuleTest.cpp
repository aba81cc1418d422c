/*
 * Checks that shared libraries can be loaded, searched for functions and freed through the module
 * calls, and that failures set the expected error codes. The last test asks for the program's own
 * path by passing a null module.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KernelModule, LoadsFindsAndFrees)
{
  HMODULE module = LoadLibraryA("libplwin.so");
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  EXPECT_EQ(std::string(path), std::string(QZ_BIN_DIR) + "/libplwin.so");
  EXPECT_EQ(length, std::string(path).size());
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(KernelModule, FindsExportedFunctions)
{
  HMODULE module = LoadLibraryA("libc.so.6");
  ASSERT_NE(module, nullptr);
  FARPROC proc = GetProcAddress(module, "strlen");
  // A FARPROC carries no real signature, so it is cast to that of strlen before the call.
  auto length = reinterpret_cast<size_t (*)(const char*)>(reinterpret_cast<void*>(proc));
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(length("four"), 4u);
  EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(KernelModule, MissingModuleFails)
{
  EXPECT_EQ(LoadLibraryA("nosuchmodule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
  // The same file name loads in the first test without a directory; with a wrong one it must not
  // be looked for elsewhere.
  EXPECT_EQ(LoadLibraryA("/nowhere/libplwin.so"), nullptr);
}

TEST(KernelModule, ProgramPathAndSmallBuffers)
{
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(path).substr(std::string(path).rfind('/') + 1), "plwin_tests");

  char small[5];
  // Five bytes hold the path's first 4 characters and a terminator. The return value is then the
  // buffer size, not the path's length.
  EXPECT_EQ(GetModuleFileNameA(NULL, small, sizeof small), DWORD(sizeof small));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), std::string(path, 4));
}

} // namespace
