#include "AtomicFile.h"
#include "ProfileText.h"
#include "win_error.h"
#include "win_profile.h"

#include <QString>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Larger files are refused rather than read into memory.
constexpr size_t kMaxIniBytes = 16 * 1024 * 1024;

// Reads and rewrites of INI files within the process run one at a time.
std::mutex sIniLock;

std::string Trim(const std::string& text)
{
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b)
{
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// One line of the file as it reads: a section header, a key with its value, or other.
struct IniLine {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string name;
  std::string value;
};

IniLine ParseLine(const std::string& line)
{
  IniLine parsed;
  std::string text = Trim(line);
  if (text.empty() || text[0] == ';')
    return parsed;
  if (text[0] == '[') {
    size_t close = text.find(']');
    parsed.kind = IniLine::kSection;
    parsed.name = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return parsed;
  }
  size_t equals = text.find('=');
  if (equals == std::string::npos)
    return parsed;
  parsed.kind = IniLine::kKey;
  parsed.name = Trim(text.substr(0, equals));
  parsed.value = Trim(text.substr(equals + 1));
  if (parsed.value.size() >= 2 && (parsed.value[0] == '"' || parsed.value[0] == '\'') &&
      parsed.value.back() == parsed.value[0])
    parsed.value = parsed.value.substr(1, parsed.value.size() - 2);
  return parsed;
}

// The file as lines, its endings removed; a missing file has none.
class IniFile {
public:
  bool Read(const char* path)
  {
    mLines.clear();
    std::string bytes;
    if (!ReadFileContents(path, bytes, kMaxIniBytes))
      return GetLastError() == ERROR_FILE_NOT_FOUND;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
      bytes.erase(0, 3);
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos)
        end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      mLines.push_back(line);
      start = end + 1;
    }
    return true;
  }

  bool Write(const char* path) const
  {
    std::string bytes;
    for (const std::string& line : mLines)
      bytes += line + "\n";
    return ReplaceFileContents(path, bytes);
  }

  // The index of the section's header, or -1.
  int FindSection(const char* section) const
  {
    for (size_t i = 0; i < mLines.size(); ++i) {
      IniLine line = ParseLine(mLines[i]);
      if (line.kind == IniLine::kSection && SameName(line.name, section))
        return int(i);
    }
    return -1;
  }

  // The end of the section that starts at header: the next header or the end of the file.
  int SectionEnd(int header) const
  {
    size_t i = size_t(header) + 1;
    while (i < mLines.size() && ParseLine(mLines[i]).kind != IniLine::kSection)
      ++i;
    return int(i);
  }

  // The index of the key's line in the section, or -1.
  int FindKey(int header, const char* key) const
  {
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i) {
      IniLine line = ParseLine(mLines[size_t(i)]);
      if (line.kind == IniLine::kKey && SameName(line.name, key))
        return i;
    }
    return -1;
  }

  bool GetValue(const char* section, const char* key, std::string& value) const
  {
    int header = FindSection(section);
    int line = header < 0 ? -1 : FindKey(header, key);
    if (line < 0)
      return false;
    value = ParseLine(mLines[size_t(line)]).value;
    return true;
  }

  std::vector<std::string> SectionNames() const
  {
    std::vector<std::string> names;
    for (const std::string& text : mLines) {
      IniLine line = ParseLine(text);
      if (line.kind == IniLine::kSection)
        names.push_back(line.name);
    }
    return names;
  }

  std::vector<std::string> KeyNames(const char* section) const
  {
    std::vector<std::string> names;
    int header = FindSection(section);
    if (header < 0)
      return names;
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i) {
      IniLine line = ParseLine(mLines[size_t(i)]);
      if (line.kind == IniLine::kKey)
        names.push_back(line.name);
    }
    return names;
  }

  void SetValue(const char* section, const char* key, const char* text)
  {
    std::string entry = std::string(key) + "=" + text;
    int header = FindSection(section);
    if (header < 0) {
      if (!mLines.empty() && !Trim(mLines.back()).empty())
        mLines.push_back(std::string());
      mLines.push_back("[" + std::string(section) + "]");
      mLines.push_back(entry);
      return;
    }
    int line = FindKey(header, key);
    if (line >= 0) {
      mLines[size_t(line)] = entry;
      return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    int end = SectionEnd(header);
    while (end > header + 1 && Trim(mLines[size_t(end - 1)]).empty())
      --end;
    mLines.insert(mLines.begin() + end, entry);
  }

  void RemoveKey(const char* section, const char* key)
  {
    int header = FindSection(section);
    int line = header < 0 ? -1 : FindKey(header, key);
    if (line >= 0)
      mLines.erase(mLines.begin() + line);
  }

  void RemoveSection(const char* section)
  {
    int header = FindSection(section);
    if (header >= 0)
      mLines.erase(mLines.begin() + header, mLines.begin() + SectionEnd(header));
  }

private:
  std::vector<std::string> mLines;
};

// Names each ending with a zero and the list with another; a list that does not fit is
// cut and still ends with two zeros, and the answer is then size - 2.
DWORD CopyNames(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  size_t used = 0;
  for (const std::string& name : names) {
    size_t room = size - 2 - used;
    size_t length = CutTextLength(name, room);
    std::memcpy(buffer + used, name.data(), length);
    buffer[used + length] = 0;
    if (length < name.size()) {
      buffer[size - 1] = 0;
      return size - 2;
    }
    used += length + 1;
  }
  buffer[used] = 0;
  return DWORD(used);
}

bool BreaksLine(const char* text)
{
  return text && std::strpbrk(text, "\r\n");
}

// A name that reads back as itself from a line of its own.
bool IsWritableName(const char* name, const char* forbidden)
{
  std::string trimmed = Trim(name);
  return !trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '[' && !std::strpbrk(name, forbidden) &&
         !BreaksLine(name);
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR fileName)
{
  if (!buffer || size == 0 || !fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(sIniLock);
  IniFile file;
  bool readable = file.Read(fileName);
  if (!section)
    return CopyNames(readable ? file.SectionNames() : std::vector<std::string>(), buffer, size);
  if (!key)
    return CopyNames(readable ? file.KeyNames(section) : std::vector<std::string>(), buffer, size);
  std::string value;
  if (!readable || !file.GetValue(section, key, value))
    value = defaultText ? std::string(defaultText) : std::string();
  return CopyTextToBuffer(value, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName)
{
  if (!section || !key || !fileName)
    return UINT(defaultValue);
  std::lock_guard<std::mutex> lock(sIniLock);
  IniFile file;
  std::string value;
  if (!file.Read(fileName) || !file.GetValue(section, key, value))
    return UINT(defaultValue);
  // Decimal digits only, so "010" is ten; the number wraps to 32 bits like the platform's.
  const char* text = value.c_str();
  bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  uint32_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    number = number * 10 + uint32_t(*text - '0');
  return negative ? UINT(0u - number) : UINT(number);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName)
{
  if (!section || !fileName || !IsWritableName(section, "]") || (key && !IsWritableName(key, "=")) ||
      BreaksLine(text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(sIniLock);
  IniFile file;
  if (!file.Read(fileName))
    return FALSE;
  if (!key)
    file.RemoveSection(section);
  else if (!text)
    file.RemoveKey(section, key);
  else
    file.SetValue(section, key, text);
  return file.Write(fileName) ? TRUE : FALSE;
}
