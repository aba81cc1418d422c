// Points the registry at a fresh folder for the life of a test and removes it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class TemporaryRegistry {
public:
  TemporaryRegistry()
  {
    char pattern[] = "/tmp/qzregistry-XXXXXX";
    mFolder = mkdtemp(pattern);
    setenv("QZ_REGISTRY_DIR", mFolder.c_str(), 1);
  }
  ~TemporaryRegistry()
  {
    unsetenv("QZ_REGISTRY_DIR");
    std::filesystem::remove_all(mFolder);
  }
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  const std::string& Folder() const { return mFolder; }
  std::string File(const char* root) const { return mFolder + "/" + root + ".reg"; }

private:
  std::string mFolder;
};
