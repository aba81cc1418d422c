// A test fixture with COM initialised, the program's filter module registered into the test's
// own registry store, and a folder of its own for files.
#pragma once

#include "FilterModule.h"
#include "TemporaryRegistry.h"
#include "objbase.h"

#include <gtest/gtest.h>
#include <string>

template <class TBase = ::testing::Test>
class TFilterModuleTest : public TBase {
protected:
  void SetUp() override
  {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    ASSERT_TRUE(RegisterFilterModule());
  }
  void TearDown() override
  {
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
  std::string Path(const std::string& name) const { return mStore.Folder() + "/" + name; }

  TemporaryRegistry mStore;
};
