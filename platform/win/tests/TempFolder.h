// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Owns its directory from construction to destruction. Copying is deleted because two owners would
// remove the same folder.
class TempFolder {
public:
  TempFolder()
  {
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qzwin-XXXXXX").string();
    mPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() { std::filesystem::remove_all(mPath); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name = std::string()) const { return name.empty() ? mPath : mPath + "/" + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const
  {
    // The temporary stream closes at the end of the statement, so the bytes can be read back on
    // return.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  std::string ReadFile(const std::string& name) const
  {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string mPath;
};
