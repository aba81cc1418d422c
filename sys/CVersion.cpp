/*
 * The constructor reads the version record once and copies its four numbers; the text methods only
 * format them. A failure at any step leaves all four at zero.
 */
#include "CVersion.h"

#include "UStringBuffer.h"
#include "windows.h"

#include <cstdio>
#include <vector>

CVersion::CVersion(const char* modulePath)
{
  DWORD handle = 0;
  DWORD size = modulePath ? GetFileVersionInfoSizeA(modulePath, &handle) : 0;
  if (size == 0)
    return;
  std::vector<unsigned char> block(size);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoA(modulePath, handle, size, block.data())
      || !VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
    return;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each 32-bit half packs two numbers: 0x00020005 gives major 2 and minor 5.
  mMajor = HIWORD(fixed->dwFileVersionMS);
  mMinor = LOWORD(fixed->dwFileVersionMS);
  mBuild = HIWORD(fixed->dwFileVersionLS);
  mRevision = LOWORD(fixed->dwFileVersionLS);
}

char* CVersion::GetVersionText() const
{
  // Four numbers of up to five digits, three dots and the closing zero need 24 characters at most.
  const unsigned long size = 32;
  char* text = UStringBuffer::Reserve(size);
  std::snprintf(text, size, "%d.%d.%d.%d", mMajor, mMinor, mBuild, mRevision);
  return text;
}

char* CVersion::GetSimpleVersionText() const
{
  const unsigned long size = 24;
  char* text = UStringBuffer::Reserve(size);
  std::snprintf(text, size, "%d.%d.%d", mMajor, mMinor, mBuild);
  return text;
}
