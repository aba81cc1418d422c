// The file version of a module, read from its version record; 0.0.0.0 without one.
#pragma once

class CVersion {
public:
  explicit CVersion(const char* modulePath);
  virtual ~CVersion() = default;

  // "major.minor.build.revision" and "major.minor.build", from the temporary ring.
  char* GetVersionText() const;
  char* GetSimpleVersionText() const;

private:
  unsigned short mMajor = 0;
  unsigned short mMinor = 0;
  unsigned short mBuild = 0;
  unsigned short mRevision = 0;
};
