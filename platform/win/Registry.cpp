/*
 * Implements the Win32 registry calls on top of RegistryStore. A handle is the address of a heap
 * record holding root, path and access, while the predefined roots are recognised by their
 * constant values and have no record. Each call first copies the record behind its handle, then
 * runs a lambda in the store's Read or Write, which walks the path again in the tree as it stands
 * at that moment. The handle set has its own mutex, released before the store's lock is taken, so
 * the two are not held together. A change reaches the disk only when the lambda sets its changed
 * flag and answers ERROR_SUCCESS.
 */
#include "win_registry.h"

#include "RegistryStore.h"

#include <cstring>
#include <functional>
#include <set>

namespace {

// An open key: its root and the names down to it. The key is found again at every call, so
// a handle to a key that another handle or process deleted answers ERROR_KEY_DELETED.
struct OpenKey {
  int root = 0;
  std::vector<std::string> path;
  REGSAM access = KEY_ALL_ACCESS;
};

// Guards the set and the lifetime of its records: Resolve copies a record and RegCloseKey deletes
// one under this lock, so a record cannot vanish while it is being copied.
std::mutex sHandlesMutex;
std::set<OpenKey*>& Handles()
{
  static std::set<OpenKey*>* handles = new std::set<OpenKey*>;
  return *handles;
}

LONG Resolve(HKEY key, OpenKey& out)
{
  for (int root = 0; root < RegistryStore::kRootCount; ++root) {
    // The cast through LONG sign-extends where LONG has 32 bits and pointers 64: root 1 is then
    // 0xFFFFFFFF80000001, not 0x80000001.
    if (key == (HKEY)(ULONG_PTR)(LONG)(0x80000000u + root)) {
      out = OpenKey{root, {}, KEY_ALL_ACCESS};
      return ERROR_SUCCESS;
    }
  }
  std::lock_guard<std::mutex> lock(sHandlesMutex);
  // The handle is looked up as an address and read only once found, so a value outside the set
  // answers ERROR_INVALID_HANDLE instead of being dereferenced.
  auto found = Handles().find(reinterpret_cast<OpenKey*>(key));
  if (found == Handles().end())
    return ERROR_INVALID_HANDLE;
  out = **found;
  return ERROR_SUCCESS;
}

// Appends the names of a backslash-separated path; an empty or overlong name is refused.
LONG AppendPath(LPCSTR subKey, std::vector<std::string>& path)
{
  // No subkey adds no names and succeeds, so the path goes on naming the base key.
  if (!subKey || !*subKey)
    return ERROR_SUCCESS;
  std::string text(subKey);
  size_t start = 0;
  for (;;) {
    size_t slash = text.find('\\', start);
    std::string name = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // "A\B" gives A and B, but a leading, trailing or doubled backslash leaves an empty name.
    // Names already pushed stay in path, so callers must drop it on an error. The limit of 255
    // matches the one in RegistryKey::Load, which would refuse a file with a longer key name.
    if (name.empty() || name.size() > 255)
      return ERROR_INVALID_PARAMETER;
    path.push_back(name);
    if (slash == std::string::npos)
      return ERROR_SUCCESS;
    start = slash + 1;
  }
}

// Follows the first count names and gives null as soon as one is missing. A count of 0 gives the
// root itself, and RegDeleteKey passes one less than the size to reach the parent.
RegistryKey* Walk(RegistryKey& root, const std::vector<std::string>& path, size_t count)
{
  RegistryKey* key = &root;
  for (size_t i = 0; i < count && key; ++i)
    key = key->FindKey(path[i]);
  return key;
}

RegistryKey* Walk(RegistryKey& root, const std::vector<std::string>& path)
{
  return Walk(root, path, path.size());
}

// The open key behind a handle, when the handle was opened with the access a call needs.
LONG ResolveFor(HKEY key, REGSAM needed, OpenKey& out)
{
  LONG status = Resolve(key, out);
  if (status == ERROR_SUCCESS && (out.access & needed) != needed)
    status = ERROR_ACCESS_DENIED;
  return status;
}

// Runs a reader or a writer on the key behind a handle opened with the access needed; a key
// deleted since it was opened answers ERROR_KEY_DELETED.
LONG ReadKey(HKEY key, REGSAM needed, const std::function<LONG(RegistryKey&)>& reader)
{
  OpenKey target;
  LONG status = ResolveFor(key, needed, target);
  if (status != ERROR_SUCCESS)
    return status;
  // The key found is only good while the store holds its lock, so the reader has to finish its
  // work inside this lambda.
  return RegistryStore::Of(target.root).Read([&](RegistryKey& root) {
    RegistryKey* at = Walk(root, target.path);
    return at ? reader(*at) : LONG(ERROR_KEY_DELETED);
  });
}

LONG WriteKey(HKEY key, REGSAM needed, const std::function<LONG(RegistryKey&, bool&)>& writer)
{
  OpenKey target;
  LONG status = ResolveFor(key, needed, target);
  if (status != ERROR_SUCCESS)
    return status;
  return RegistryStore::Of(target.root).Write([&](RegistryKey& root, bool& changed) {
    RegistryKey* at = Walk(root, target.path);
    return at ? writer(*at, changed) : LONG(ERROR_KEY_DELETED);
  });
}

void NewHandle(const OpenKey& key, PHKEY result)
{
  // The caller owns this record through the handle until RegCloseKey deletes it.
  OpenKey* handle = new OpenKey(key);
  std::lock_guard<std::mutex> lock(sHandlesMutex);
  Handles().insert(handle);
  *result = reinterpret_cast<HKEY>(handle);
}

// A null name and an empty one select the same value, the one stored under the empty name.
std::string ValueName(LPCSTR name)
{
  return name ? std::string(name) : std::string();
}

} // namespace

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, struct _SECURITY_ATTRIBUTES*,
                    PHKEY result, LPDWORD disposition)
{
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  OpenKey base;
  LONG status = ResolveFor(key, KEY_CREATE_SUB_KEY, base);
  if (status != ERROR_SUCCESS)
    return status;
  OpenKey opened{base.root, base.path, access};
  if ((status = AppendPath(subKey, opened.path)) != ERROR_SUCCESS)
    return status;
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  status = RegistryStore::Of(base.root).Write([&](RegistryKey& root, bool& changed) {
    RegistryKey* at = Walk(root, base.path);
    if (!at)
      return LONG(ERROR_KEY_DELETED);
    // Starts at the first name below the base and adds each missing level. With base A, subkey B\C
    // and B present, only C is added; the outcome is "created" if one level or more was new.
    for (size_t i = base.path.size(); i < opened.path.size(); ++i) {
      RegistryKey* next = at->FindKey(opened.path[i]);
      if (!next) {
        next = &at->AddKey(opened.path[i]);
        changed = true;
        outcome = REG_CREATED_NEW_KEY;
      }
      at = next;
    }
    return LONG(ERROR_SUCCESS);
  });
  if (status != ERROR_SUCCESS)
    return status;
  // Made only after the store has succeeded, so a failed save leaves the result null and no record
  // behind.
  NewHandle(opened, result);
  if (disposition)
    *disposition = outcome;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  OpenKey opened;
  LONG status = Resolve(key, opened);
  if (status != ERROR_SUCCESS || (status = AppendPath(subKey, opened.path)) != ERROR_SUCCESS)
    return status;
  // The access asked for replaces the one copied from the base handle; later calls are checked
  // against it by ResolveFor.
  opened.access = access;
  status = RegistryStore::Of(opened.root).Read([&](RegistryKey& root) {
    return Walk(root, opened.path) ? LONG(ERROR_SUCCESS) : LONG(ERROR_FILE_NOT_FOUND);
  });
  if (status == ERROR_SUCCESS)
    NewHandle(opened, result);
  return status;
}

LONG RegCloseKey(HKEY key)
{
  OpenKey resolved;
  LONG status = Resolve(key, resolved);
  if (status != ERROR_SUCCESS)
    return status;
  std::lock_guard<std::mutex> lock(sHandlesMutex);
  // The lock was released after Resolve, so another thread may have closed the handle since.
  // Looking again prevents a double delete. A predefined root is not in the set either, so closing
  // one succeeds and does nothing.
  auto found = Handles().find(reinterpret_cast<OpenKey*>(key));
  if (found != Handles().end()) {
    delete *found;
    Handles().erase(found);
  }
  return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey)
{
  // Refusing an empty subkey also guarantees at least one name in the path, which back() and
  // size() - 1 below rely on.
  if (!subKey || !*subKey)
    return ERROR_INVALID_PARAMETER;
  OpenKey target;
  LONG status = Resolve(key, target);
  if (status != ERROR_SUCCESS || (status = AppendPath(subKey, target.path)) != ERROR_SUCCESS)
    return status;
  return RegistryStore::Of(target.root).Write([&](RegistryKey& root, bool& changed) {
    RegistryKey* parent = Walk(root, target.path, target.path.size() - 1);
    RegistryKey* victim = parent ? parent->FindKey(target.path.back()) : nullptr;
    if (!victim)
      return LONG(ERROR_FILE_NOT_FOUND);
    if (victim->HasKeys())
      return LONG(ERROR_ACCESS_DENIED);
    changed = parent->RemoveKey(target.path.back());
    return LONG(ERROR_SUCCESS);
  });
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
  if ((!data && size) || (type == REG_DWORD && size != sizeof(DWORD)))
    return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> bytes(data, data + size);
  // Strings are stored with their terminating zero: "ab" passed with size 2 is kept as 3 bytes,
  // and with size 3 it stays 3. Empty data becomes a single zero byte.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && (bytes.empty() || bytes.back() != 0))
    bytes.push_back(0);
  return WriteKey(key, KEY_SET_VALUE, [&](RegistryKey& at, bool& changed) {
    at.SetValue(ValueName(valueName), type, std::move(bytes));
    changed = true;
    return LONG(ERROR_SUCCESS);
  });
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
  if (reserved || (data && !size))
    return ERROR_INVALID_PARAMETER;
  return ReadKey(key, KEY_QUERY_VALUE, [&](RegistryKey& at) {
    RegistryValue* value = at.FindValue(ValueName(valueName));
    if (!value)
      return LONG(ERROR_FILE_NOT_FOUND);
    if (type)
      *type = value->type;
    DWORD needed = DWORD(value->data.size());
    LONG result = ERROR_SUCCESS;
    // Too small a buffer gets no bytes, yet type and size are still filled in so that the caller
    // can retry: a 10-byte value with *size 4 answers ERROR_MORE_DATA and sets *size to 10. Null
    // data just asks for the size.
    if (data && *size < needed)
      result = ERROR_MORE_DATA;
    else if (data && needed)
      memcpy(data, value->data.data(), needed);
    if (size)
      *size = needed;
    return result;
  });
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName)
{
  return WriteKey(key, KEY_SET_VALUE, [&](RegistryKey& at, bool& changed) {
    // A missing value leaves changed false, so the file is not rewritten.
    changed = at.RemoveValue(ValueName(valueName));
    return changed ? LONG(ERROR_SUCCESS) : LONG(ERROR_FILE_NOT_FOUND);
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                  LPDWORD classSize, struct _FILETIME*)
{
  if (!name || !nameSize || reserved)
    return ERROR_INVALID_PARAMETER;
  return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](RegistryKey& at) {
    // The index counts in name order in the tree of this very call, so adding or deleting keys
    // between calls shifts it.
    const std::string* found = at.KeyName(index);
    if (!found)
      return LONG(ERROR_NO_MORE_ITEMS);
    // On entry *nameSize includes room for the terminating zero, on return it does not: "Soft"
    // needs 5 and returns 4. It stays untouched when the buffer is too small.
    if (*nameSize < found->size() + 1)
      return LONG(ERROR_MORE_DATA);
    memcpy(name, found->c_str(), found->size() + 1);
    *nameSize = DWORD(found->size());
    if (keyClass && classSize && *classSize)
      keyClass[0] = 0;
    if (classSize)
      *classSize = 0;
    return LONG(ERROR_SUCCESS);
  });
}
