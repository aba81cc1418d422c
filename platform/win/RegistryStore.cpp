/*
 * Keeps a tree of keys per root in memory and in step with a binary file. Read and Write both
 * begin with Refresh, which reloads the file only when its identity differs from the one last
 * loaded. Write holds the mutex and then a lock on a separate file, lets the writer alter the
 * tree, and has Save write a temporary file and rename it over the old one. Read takes no file
 * lock, because the rename swaps whole files. RegistryKey::Save and RegistryKey::Load mirror each
 * other and must change together.
 */
#include "RegistryStore.h"

#include "win_error.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMagic[8] = {'Q', 'Z', 'R', 'E', 'G', 1, 0, 0};
const size_t kMaxFileSize = 64u << 20;
// Limits the recursion of RegistryKey::Load, so a deeply nested file is refused before it can
// exhaust the stack.
const int kMaxDepth = 512;
const size_t kMaxKeyName = 255;
const size_t kMaxValueName = 16383;

// Folds ASCII letters only, independent of the locale. Other bytes compare as they are, so
// accented letters in UTF-8 remain case-sensitive.
char FoldCase(char c)
{
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

void PutWord(std::string& out, uint32_t value)
{
  // Lowest byte first on every machine: 0x01020304 is written as 04 03 02 01, and GetWord puts it
  // together the same way.
  for (int i = 0; i < 4; ++i)
    out += char((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, const void* data, size_t size)
{
  PutWord(out, uint32_t(size));
  out.append(static_cast<const char*>(data), size);
}

bool GetWord(const BYTE*& data, const BYTE* end, uint32_t& value)
{
  if (end - data < 4)
    return false;
  value = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
  data += 4;
  return true;
}

bool GetText(const BYTE*& data, const BYTE* end, size_t maxLength, std::string& text)
{
  uint32_t length;
  // GetWord must come first, as it sets length; the length is then held against the limit and the
  // bytes left before anything is copied.
  if (!GetWord(data, end, length) || length > maxLength || size_t(end - data) < length)
    return false;
  text.assign(reinterpret_cast<const char*>(data), length);
  data += length;
  // Names come in through the API as C strings, so one with a zero byte inside could never be
  // asked for.
  return text.find('\0') == std::string::npos;
}

void MakeFolders(const std::string& path)
{
  // Parents are made before children: /a/b/c tries /a, /a/b and then the whole path. Results are
  // ignored because existing folders fail too; a folder that is really missing shows when Write
  // opens its lock file.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

bool WriteAll(int fd, const std::string& bytes)
{
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept only part of the bytes or be interrupted by a signal, so the loop goes on
    // from what was taken.
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += size_t(written);
  }
  return true;
}

std::string Identity(const std::string& path)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
    return path + "|absent";
  // Together these tell one replacement of the file from the next. The path belongs to it because
  // the folder follows the environment, and a missing file has an identity too, so its absence is
  // not examined again at each call.
  return path + "|" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

// The file's bytes; empty when it is missing, unreadable or larger than a store can be.
std::string ReadFile(const std::string& path)
{
  std::string bytes;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return bytes;
  char chunk[65536];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    bytes.append(chunk, size_t(got));
    if (bytes.size() > kMaxFileSize) {
      bytes.clear();
      break;
    }
  }
  close(fd);
  return bytes;
}

} // namespace

// Orders names without regard to ASCII case, a prefix first: "ab" comes before "ABC", and "abc"
// equals "ABC". The map relies on this being a consistent ordering.
bool RegistryNameLess::operator()(const std::string& a, const std::string& b) const
{
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = FoldCase(a[i]), y = FoldCase(b[i]);
    if (x != y)
      return (unsigned char)x < (unsigned char)y;
  }
  return a.size() < b.size();
}

RegistryKey* RegistryKey::FindKey(const std::string& name)
{
  auto found = mKeys.find(name);
  return found == mKeys.end() ? nullptr : found->second.get();
}

// An existing key is returned as it is, with its first spelling: adding "FOO" beside "Foo" yields
// "Foo".
RegistryKey& RegistryKey::AddKey(const std::string& name)
{
  std::unique_ptr<RegistryKey>& slot = mKeys[name];
  if (!slot)
    slot = std::make_unique<RegistryKey>();
  return *slot;
}

bool RegistryKey::RemoveKey(const std::string& name)
{
  return mKeys.erase(name) != 0;
}

// Names are equal when neither sorts before the other, the same rule as for keys. The pointer
// leads into mValues, so adding or removing a value invalidates it.
RegistryValue* RegistryKey::FindValue(const std::string& name)
{
  RegistryNameLess less;
  for (RegistryValue& value : mValues)
    if (!less(value.name, name) && !less(name, value.name))
      return &value;
  return nullptr;
}

void RegistryKey::SetValue(const std::string& name, DWORD type, std::vector<BYTE> data)
{
  RegistryValue* value = FindValue(name);
  if (!value) {
    mValues.emplace_back();
    value = &mValues.back();
    value->name = name;
  }
  value->type = type;
  value->data = std::move(data);
}

bool RegistryKey::RemoveValue(const std::string& name)
{
  RegistryValue* value = FindValue(name);
  if (!value)
    return false;
  mValues.erase(mValues.begin() + (value - mValues.data()));
  return true;
}

const std::string* RegistryKey::KeyName(size_t index) const
{
  if (index >= mKeys.size())
    return nullptr;
  auto it = mKeys.begin();
  std::advance(it, index);
  return &it->first;
}

// Writes the number of values, then name, type and data of each, then the number of subkeys, each
// as its name followed by the same layout again.
void RegistryKey::Save(std::string& out) const
{
  PutWord(out, uint32_t(mValues.size()));
  for (const RegistryValue& value : mValues) {
    PutBytes(out, value.name.data(), value.name.size());
    PutWord(out, value.type);
    PutBytes(out, value.data.data(), value.data.size());
  }
  PutWord(out, uint32_t(mKeys.size()));
  for (const auto& [name, key] : mKeys) {
    PutBytes(out, name.data(), name.size());
    key->Save(out);
  }
}

bool RegistryKey::Load(const BYTE*& data, const BYTE* end, int depth)
{
  if (depth > kMaxDepth)
    return false;
  // A value takes at least 12 bytes: the words for name length, type and data length. With 30
  // bytes left, a count above 2 is refused.
  uint32_t count;
  // Counts are checked against the bytes left, so a forged count cannot make us allocate.
  if (!GetWord(data, end, count) || count > size_t(end - data) / 12)
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    RegistryValue value;
    uint32_t length;
    // FindValue refuses a second value of the same name, also one differing only in case, which
    // SetValue would have merged.
    if (!GetText(data, end, kMaxValueName, value.name) || FindValue(value.name) || !GetWord(data, end, value.type) ||
        !GetWord(data, end, length) || size_t(end - data) < length)
      return false;
    value.data.assign(data, data + length);
    data += length;
    mValues.push_back(std::move(value));
  }
  // A subkey needs 12 bytes as well: its name length and its own two counts.
  if (!GetWord(data, end, count) || count > size_t(end - data) / 12)
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    // An empty name or one with a backslash could not be reached by a path, and a duplicate would
    // load into the key already there.
    if (!GetText(data, end, kMaxKeyName, name) || name.empty() || name.find('\\') != std::string::npos ||
        FindKey(name))
      return false;
    if (!AddKey(name).Load(data, end, depth + 1))
      return false;
  }
  return true;
}

const char* const RegistryStore::kRootNames[kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                           "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

RegistryStore& RegistryStore::Of(int root)
{
  static RegistryStore* stores[kRootCount] = {new RegistryStore(0), new RegistryStore(1), new RegistryStore(2),
                                              new RegistryStore(3)};
  return *stores[root];
}

std::string RegistryStore::Folder()
{
  // Looked up at each call. The first variable is used as it is, the others get a suffix:
  // HOME=/home/u gives /home/u/.config/qzregistry.
  if (const char* folder = getenv("QZ_REGISTRY_DIR"); folder && *folder)
    return folder;
  std::string config;
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    config = xdg;
  else if (const char* home = getenv("HOME"); home && *home)
    config = std::string(home) + "/.config";
  else
    config = "/tmp";
  return config + "/qzregistry";
}

std::string RegistryStore::FilePath() const
{
  return Folder() + "/" + kRootNames[mRoot] + ".reg";
}

void RegistryStore::Refresh()
{
  std::string path = FilePath();
  std::string identity = Identity(path);
  if (identity == mLoadedIdentity)
    return;
  mTree = RegistryKey();
  // The identity was taken before reading. If the file is replaced in between, the stored identity
  // is the older one and the next call reads again.
  mLoadedIdentity = identity;
  std::string bytes = ReadFile(path);
  if (bytes.size() < sizeof kMagic || memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return;
  const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data()) + sizeof kMagic;
  // Load must stop exactly here; leftover bytes count as damage too.
  const BYTE* end = reinterpret_cast<const BYTE*>(bytes.data()) + bytes.size();
  // A damaged file reads as an empty root: nothing half-read reaches a caller.
  if (!mTree.Load(data, end, 0) || data != end)
    mTree = RegistryKey();
}

LONG RegistryStore::Save()
{
  static std::atomic<unsigned> sCounter{0};
  std::string bytes(kMagic, sizeof kMagic);
  mTree.Save(bytes);
  std::string path = FilePath();
  // Process id and counter keep the name unique among processes and threads. It lies in the same
  // folder because rename is atomic only within one file system.
  std::string temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++sCounter);
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The data is forced to disk before the rename, so the final name does not come to stand for
  // content still unwritten after a crash.
  bool written = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  if (fd >= 0)
    written = close(fd) == 0 && written;
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    // The change exists only in memory now. Forgetting the identity makes the next Refresh drop it
    // and reload the file.
    mLoadedIdentity.clear();
    return ERROR_CANTWRITE;
  }
  mLoadedIdentity = Identity(path);
  return ERROR_SUCCESS;
}

LONG RegistryStore::Read(const std::function<LONG(RegistryKey&)>& reader)
{
  std::lock_guard<std::mutex> lock(mMutex);
  Refresh();
  // The mutex is held and is not recursive, so a reader must not call this store again or keep
  // pointers into the tree.
  return reader(mTree);
}

LONG RegistryStore::Write(const std::function<LONG(RegistryKey&, bool& changed)>& writer)
{
  std::lock_guard<std::mutex> lock(mMutex);
  std::string folder = Folder();
  MakeFolders(folder);
  // The file lock makes a change in one process a whole read, change and replace.
  int lockFile = open((folder + "/" + kRootNames[mRoot] + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFile < 0)
    return ERROR_CANTWRITE;
  while (flock(lockFile, LOCK_EX) != 0 && errno == EINTR) {
  }
  // Has to follow the file lock; a refresh before it could miss another process's change, which
  // Save would then overwrite.
  Refresh();
  bool changed = false;
  LONG result = writer(mTree, changed);
  // A writer that fails may have altered part of the tree, so the identity is cleared and the next
  // call reloads it.
  if (result == ERROR_SUCCESS && changed)
    result = Save();
  else if (result != ERROR_SUCCESS)
    mLoadedIdentity.clear();
  // Closing the descriptor releases the lock. The lock has a file of its own because Save's rename
  // puts a different file in place of the data file.
  close(lockFile);
  return result;
}
