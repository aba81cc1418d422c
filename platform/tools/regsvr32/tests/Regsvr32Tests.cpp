/*
 * The tests run the built regsvr32 as a separate process and look at the result from both sides:
 * the tool's exit code and text, and whether this process can then create the class through COM.
 * One test follows a registration there and back for two modules, the other goes through the
 * failures.
 */
#include "dshow.h"
#include "TemporaryRegistry.h"
#include "server/TestServer.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

DEFINE_GUID(kTestModuleSource, 0x5D0C3E10, 0x7A21, 0x4C55, 0x9B, 0x0E, 0x61, 0x2F, 0x4D, 0x83, 0x10, 0xA1);

struct Outcome {
  int code;
  std::string output;
};

// Runs the tool, as the engine does, against the temporary store of the test.
Outcome RunTool(const std::string& arguments)
{
  // The code stays -1 when the tool cannot be started, and is -1 again when a signal ends it; a
  // real exit code lies in 0 to 255.
  Outcome outcome{-1, {}};
  // The tool reports failures on stderr, so both streams are joined to be captured.
  FILE* pipe = popen(("'" QZ_REGSVR32 "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe)
    return outcome;
  char chunk[256];
  while (size_t got = fread(chunk, 1, sizeof chunk, pipe))
    outcome.output.append(chunk, got);
  int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

class Regsvr32Test : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
  void TearDown() override { CoUninitialize(); }
  // Only the result matters here, so an object that was made is released at once.
  HRESULT Create(REFCLSID clsid)
  {
    IUnknown* object = nullptr;
    HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object));
    if (object)
      object->Release();
    return result;
  }

  // As a member it exists before SetUp starts COM and outlives the CoUninitialize in TearDown.
  TemporaryRegistry mStore;
};

TEST_F(Regsvr32Test, RegistersAndUnregistersThroughTheModulesExports)
{
  struct Module {
    const char* path;
    const CLSID& clsid;
  };
  for (const Module& module : {Module{QZ_TEST_SERVER, CLSID_TestServerObject}, Module{QZ_TEST_MODULE, kTestModuleSource}}) {
    SCOPED_TRACE(module.path);
    // Without this check, a class registered beforehand would make the later success prove
    // nothing.
    EXPECT_EQ(REGDB_E_CLASSNOTREG, Create(module.clsid));
    Outcome registered = RunTool(std::string("'") + module.path + "'");
    EXPECT_EQ(0, registered.code);
    EXPECT_EQ(std::string("DllRegisterServer in ") + module.path + " succeeded.\n", registered.output);
    EXPECT_EQ(S_OK, Create(module.clsid));
    Outcome unregistered = RunTool(std::string("/s /u '") + module.path + "'");
    EXPECT_EQ(0, unregistered.code);
    EXPECT_EQ("", unregistered.output);
    EXPECT_EQ(REGDB_E_CLASSNOTREG, Create(module.clsid));
  }
}

TEST_F(Regsvr32Test, ExitCodeTellsWhatFailed)
{
  struct Case {
    std::string arguments;
    int code;
  };
  // The usage errors are no path, an unknown option and two paths. The tool's own program file
  // exists, so it passes the path lookup and fails only at loading.
  const Case cases[] = {
      {"", 1},
      {"/x '" QZ_TEST_SERVER "'", 1},
      {"'" QZ_TEST_SERVER "' '" QZ_TEST_SERVER "'", 1},
      {"/nonexistent/module.ax", 3},
      {"'" QZ_REGSVR32 "'", 3},
      {"'" QZ_BIN_DIR "/libplwin.so'", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome loud = RunTool(c.arguments);
    EXPECT_EQ(c.code, loud.code);
    EXPECT_EQ(1, std::count(loud.output.begin(), loud.output.end(), '\n')) << loud.output;
    Outcome silent = RunTool("/s " + c.arguments);
    EXPECT_EQ(c.code, silent.code);
    EXPECT_EQ("", silent.output);
  }
}

} // namespace
