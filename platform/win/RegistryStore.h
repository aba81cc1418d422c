// The registry's storage: a tree of keys per root, kept in one file per root and reread
// whenever another process has replaced the file.
#pragma once

#include "win_types.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct RegistryNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

class RegistryKey {
public:
  RegistryKey* FindKey(const std::string& name);
  RegistryKey& AddKey(const std::string& name);
  bool RemoveKey(const std::string& name);
  RegistryValue* FindValue(const std::string& name);
  void SetValue(const std::string& name, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(const std::string& name);
  // The subkey at an index in name order, or NULL past the end.
  const std::string* KeyName(size_t index) const;
  bool HasKeys() const { return !mKeys.empty(); }

  void Save(std::string& out) const;
  // Reads a key saved by Save; false for anything malformed, leaving the key in some state.
  bool Load(const BYTE*& data, const BYTE* end, int depth);

private:
  std::vector<RegistryValue> mValues;
  std::map<std::string, std::unique_ptr<RegistryKey>, RegistryNameLess> mKeys;
};

class RegistryStore {
public:
  enum { kRootCount = 4 };
  static const char* const kRootNames[kRootCount];

  // The store of a root key, 0 to 3 in the order of the HKEY_ constants.
  static RegistryStore& Of(int root);

  // Runs the reader over the current tree under the store's lock.
  LONG Read(const std::function<LONG(RegistryKey&)>& reader);
  // Runs the writer over the current tree under the store's lock and the file's lock, and
  // saves the tree when it answers ERROR_SUCCESS and says it changed something.
  LONG Write(const std::function<LONG(RegistryKey&, bool& changed)>& writer);

  // The folder that holds the store's files.
  static std::string Folder();

private:
  explicit RegistryStore(int root) : mRoot(root) {}
  std::string FilePath() const;
  void Refresh();
  LONG Save();

  int mRoot;
  std::mutex mMutex;
  RegistryKey mTree;
  std::string mLoadedIdentity;
};
