// A persistent file path. The path helpers split at '/' and also at '\\', the separator
// of paths that documents made on other systems carry.
#pragma once

#include "CPersistObject.h"
#include "CString.h"

class CPersistFile : public CPersistObject {
  QZ_PERSIST_CLASS(CPersistFile)

public:
  static const long kType = 'pssf';
  static const long kFilePathChanged = 'pssg';

  CPersistFile() = default;
  CPersistFile(const CPersistFile& other) = default;
  CPersistFile& operator=(const CPersistFile& other) = default;
  ~CPersistFile() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CPersistFile(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  virtual CString ValidateFilePath(const char* path) { return CString(path); }
  virtual void SideEffectFilePathChanged() {}

  bool SetFilePath(const char* path);
  const CString& GetFilePath() const { return mFilePath; }
  CString GetFileNameOnly() const;
  CString GetPathOnly() const;
  // Replaces the file name's extension, or removes it when extension is empty; a file
  // name without an extension keeps having none.
  void ReplaceExtension(const char* extension);
  // The path ReplaceExtension makes of path.
  static CString PathWithExtension(const CString& path, const char* extension);

private:
  CString mFilePath;
};
