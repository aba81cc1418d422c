/*
 * Answers version queries for ELF files from the contents of one section, the one
 * QZ_VERSION_SECTION names. RecordOf reads that section through ElfFile and checks it, and both
 * GetFileVersionInfo calls rest on it, so for an unchanged file the size one reports is the size
 * the other copies. VerQueryValueA works on the caller's copy alone and opens no file. A record is
 * a DWORD length, a VS_FIXEDFILEINFO and then a table of zero-terminated names and values.
 */
#include "win_error.h"
#include "win_version.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

// Larger sections are not version records of ours.
const size_t kLargestRecord = 65536;
const size_t kFixedOffset = sizeof(DWORD);
const size_t kStringsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);
const char kStringFilePrefix[] = "\\StringFileInfo\\040904b0\\";

// Owns one read-only descriptor, so copying is deleted: two owners would close it twice. A failed
// open needs no check by the caller, since Read then fails and Section returns nothing.
class ElfFile {
public:
  explicit ElfFile(const char* path) : mFd(::open(path, O_RDONLY | O_CLOEXEC)) {}
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;
  ~ElfFile()
  {
    if (mFd >= 0)
      ::close(mFd);
  }

  // The contents of the named section; empty when the file has none or is no ELF file.
  std::vector<unsigned char> Section(const char* name) const
  {
    Elf64_Ehdr header;
    // The entry size must equal Elf64_Shdr because the table is read straight into an array of
    // them. The last test keeps the index into that array in range and also turns away a file with
    // no sections.
    if (!Read(0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)
        || header.e_shstrndx >= header.e_shnum)
      return {};
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!Read(header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
      return {};
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_size > kLargestRecord * 16)
      return {};
    // The extra zero byte ends the last name even if the table itself does not, so strcmp stops
    // inside the buffer.
    std::vector<char> nameTable(names.sh_size + 1, 0);
    if (!Read(names.sh_offset, nameTable.data(), names.sh_size))
      return {};
    for (const Elf64_Shdr& section : sections) {
      if (section.sh_name >= names.sh_size || std::strcmp(&nameTable[section.sh_name], name) != 0)
        continue;
      // A SHT_NOBITS section has a size but no bytes in the file.
      if (section.sh_type == SHT_NOBITS || section.sh_size > kLargestRecord)
        return {};
      std::vector<unsigned char> bytes(section.sh_size);
      return Read(section.sh_offset, bytes.data(), bytes.size()) ? bytes : std::vector<unsigned char>();
    }
    return {};
  }

private:
  bool Read(uint64_t offset, void* target, size_t count) const
  {
    return mFd >= 0 && ::pread(mFd, target, count, off_t(offset)) == ssize_t(count);
  }

  int mFd;
};

// The record of a file when it is well formed: its length covers the fixed part, the
// signature matches and the string table is closed inside it.
std::vector<unsigned char> RecordOf(const char* fileName)
{
  std::vector<unsigned char> record = ElfFile(fileName).Section(QZ_VERSION_SECTION);
  if (record.size() < kStringsOffset + 1)
    return {};
  DWORD length = 0;
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&length, record.data(), sizeof length);
  std::memcpy(&fixed, record.data() + kFixedOffset, sizeof fixed);
  if (length > record.size() || length < kStringsOffset + 1 || fixed.dwSignature != VS_FFI_SIGNATURE
      || record[length - 1] != 0)
    return {};
  // Bytes after the stated length are dropped, so size() is the length callers are told.
  record.resize(length);
  return record;
}

// Looks a name up in the string table of a block whose length was checked when it was read.
const char* FindString(const unsigned char* block, const char* name)
{
  // The table is name, zero, value, zero, repeated until an empty name or the end of the record. A
  // name of four letters at position p has its value at p + 5. Names compare without regard to
  // case, and the first match wins.
  DWORD length = 0;
  std::memcpy(&length, block, sizeof length);
  const char* text = reinterpret_cast<const char*>(block);
  size_t position = kStringsOffset;
  while (position < length && text[position]) {
    const char* key = text + position;
    size_t keyLength = strnlen(key, length - position);
    size_t valuePosition = position + keyLength + 1;
    if (valuePosition >= length)
      return nullptr;
    const char* value = text + valuePosition;
    if (strcasecmp(key, name) == 0)
      return value;
    position = valuePosition + strnlen(value, length - valuePosition) + 1;
  }
  return nullptr;
}

} // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle)
{
  if (handle)
    *handle = 0;
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<unsigned char> record = RecordOf(fileName);
  if (record.empty()) {
    // RecordOf gives the same empty result for a missing file and for one without a record; access
    // tells them apart for the error code.
    SetLastError(::access(fileName, F_OK) == 0 ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return DWORD(record.size());
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD length, LPVOID data)
{
  if (!fileName || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<unsigned char> record = RecordOf(fileName);
  if (record.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (length < record.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, record.data(), record.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
  if (!block || !subBlock || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* bytes = static_cast<const unsigned char*>(block);
  if (std::strcmp(subBlock, "\\") == 0) {
    *buffer = const_cast<unsigned char*>(bytes + kFixedOffset);
    if (length)
      *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  const size_t prefixLength = sizeof kStringFilePrefix - 1;
  const char* value = strncasecmp(subBlock, kStringFilePrefix, prefixLength) == 0
                      ? FindString(bytes, subBlock + prefixLength) : nullptr;
  if (!value) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *buffer = const_cast<char*>(value);
  // The count includes the terminating zero: "1.2" gives 4.
  if (length)
    *length = UINT(std::strlen(value) + 1);
  return TRUE;
}
