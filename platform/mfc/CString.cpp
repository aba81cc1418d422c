/*
 * Implements the string's conversions, edits, searches and formatting on one std::string. Slices
 * and insertions clamp their positions to the text, while searches answer -1 when the start is out
 * of range or nothing is found. Positions count bytes, so a UTF-8 character of several bytes takes
 * several positions. Code that writes into the text directly calls GetBuffer, fills the buffer and
 * then calls ReleaseBuffer, which sets the length again.
 */
#include "CString.h"

#include "win_nls.h"
#include "win_resource.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// The C comparison functions promise only the sign of their result; this narrows it to -1, 0 or 1.
int Sign(int value)
{
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace

CString::CString(const WCHAR* text)
{
  if (!text)
    return;
  // The first call only measures, terminator included: "abc" gives 4. A size of 1 is an empty text
  // and 0 a failed conversion; both leave the string empty.
  int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1)
    return;
  mText.resize(size_t(size));
  WideCharToMultiByte(CP_ACP, 0, text, -1, mText.data(), size, nullptr, nullptr);
  // The conversion wrote its own terminator into the text, and it must not count towards the
  // length.
  mText.resize(size_t(size - 1));
}

CString& CString::operator=(const char* text)
{
  mText = text ? text : "";
  return *this;
}

CString& CString::operator=(char c)
{
  mText.assign(1, c);
  return *this;
}

CString& CString::operator+=(const CString& other)
{
  mText += other.mText;
  return *this;
}

CString& CString::operator+=(const char* text)
{
  if (text)
    mText += text;
  return *this;
}

CString& CString::operator+=(char c)
{
  mText += c;
  return *this;
}

int CString::Compare(const char* text) const
{
  // Null compares as empty, and comparison stops at the first zero byte.
  return Sign(std::strcmp(mText.c_str(), text ? text : ""));
}

int CString::CompareNoCase(const char* text) const
{
  return Sign(strcasecmp(mText.c_str(), text ? text : ""));
}

CString CString::Mid(int first) const
{
  return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
  // The order matters, as count is limited by what follows the clamped first. On "hello", Mid(3,
  // 10) cuts count to 2 and gives "lo".
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(mText.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const
{
  return Mid(0, count);
}

CString CString::Right(int count) const
{
  count = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* characters) const
{
  return Left(int(std::strspn(mText.c_str(), characters)));
}

CString CString::SpanExcluding(const char* characters) const
{
  return Left(int(std::strcspn(mText.c_str(), characters)));
}

void CString::MakeUpper()
{
  // The cast is needed because toupper accepts only unsigned char values and EOF, and a byte of
  // 0x80 or more may be a negative char.
  for (char& c : mText)
    c = char(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower()
{
  for (char& c : mText)
    c = char(std::tolower(static_cast<unsigned char>(c)));
}

void CString::MakeReverse()
{
  std::reverse(mText.begin(), mText.end());
}

int CString::Replace(char oldChar, char newChar)
{
  int count = 0;
  for (char& c : mText)
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
  size_t oldLength = oldText ? std::strlen(oldText) : 0;
  // An empty pattern matches at every position, so it is turned away before the loop.
  if (oldLength == 0)
    return 0;
  std::string replacement = newText ? newText : "";
  int count = 0;
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
  for (size_t at = mText.find(oldText); at != std::string::npos; at = mText.find(oldText, at + replacement.size())) {
    mText.replace(at, oldLength, replacement);
    ++count;
  }
  return count;
}

int CString::Remove(char c)
{
  size_t before = mText.size();
  // remove only moves the kept bytes to the front; erase then cuts off the leftover tail.
  mText.erase(std::remove(mText.begin(), mText.end(), c), mText.end());
  return int(before - mText.size());
}

int CString::Insert(int index, char c)
{
  // An index past the end appends, and a negative one inserts at the front.
  index = std::clamp(index, 0, GetLength());
  mText.insert(size_t(index), 1, c);
  return GetLength();
}

int CString::Insert(int index, const char* text)
{
  index = std::clamp(index, 0, GetLength());
  mText.insert(size_t(index), text ? text : "");
  return GetLength();
}

int CString::Delete(int index, int count)
{
  // Unlike Insert, an index out of range changes nothing; a count that is too large is cut to what
  // follows.
  if (index >= 0 && index < GetLength() && count > 0)
    mText.erase(size_t(index), size_t(std::min(count, GetLength() - index)));
  return GetLength();
}

void CString::TrimLeft()
{
  size_t n = 0;
  while (n < mText.size() && std::isspace(static_cast<unsigned char>(mText[n])))
    ++n;
  mText.erase(0, n);
}

void CString::TrimLeft(char c)
{
  // If the text is nothing but c, the search answers npos, which min turns into the full length,
  // and the string becomes empty.
  mText.erase(0, std::min(mText.find_first_not_of(c), mText.size()));
}

void CString::TrimLeft(const char* characters)
{
  mText.erase(0, std::min(mText.find_first_not_of(characters), mText.size()));
}

void CString::TrimRight()
{
  while (!mText.empty() && std::isspace(static_cast<unsigned char>(mText.back())))
    mText.pop_back();
}

void CString::TrimRight(char c)
{
  while (!mText.empty() && mText.back() == c)
    mText.pop_back();
}

void CString::TrimRight(const char* characters)
{
  while (!mText.empty() && std::strchr(characters, mText.back()))
    mText.pop_back();
}

int CString::Find(char c) const
{
  return Find(c, 0);
}

int CString::Find(char c, int start) const
{
  // A start equal to the length is allowed; a character is simply not found there.
  if (start < 0 || start > GetLength())
    return -1;
  size_t at = mText.find(c, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::Find(const char* text) const
{
  return Find(text, 0);
}

int CString::Find(const char* text, int start) const
{
  if (!text || start < 0 || start > GetLength())
    return -1;
  size_t at = mText.find(text, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::ReverseFind(char c) const
{
  size_t at = mText.rfind(c);
  return at == std::string::npos ? -1 : int(at);
}

int CString::FindOneOf(const char* characters) const
{
  size_t at = mText.find_first_of(characters);
  return at == std::string::npos ? -1 : int(at);
}

void CString::Format(const char* format, ...)
{
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf uses up the argument list it reads, so the measuring pass works on a copy.
  va_list copy;
  va_copy(copy, arguments);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // One byte more for the terminator. A negative size reports a formatting error and ends as an
  // empty string.
  std::vector<char> buffer(size_t(size > 0 ? size : 0) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  va_end(arguments);
  // The text is replaced only after formatting is done, so the arguments may point into this
  // string.
  mText.assign(buffer.data(), size_t(size > 0 ? size : 0));
}

char* CString::GetBuffer(int minLength)
{
  // Only ever grows the text; the added bytes are zeros.
  if (minLength > GetLength())
    mText.resize(size_t(minLength));
  return mText.data();
}

char* CString::GetBufferSetLength(int length)
{
  mText.resize(size_t(length > 0 ? length : 0));
  return mText.data();
}

void CString::ReleaseBuffer(int newLength)
{
  // After GetBuffer(260) and writing "abc", this finds the terminator at 3 and the length becomes
  // 3.
  if (newLength < 0)
    newLength = int(std::strlen(mText.c_str()));
  // A length beyond the buffer is cut down, so this call never lengthens the text.
  mText.resize(size_t(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b)
{
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, const char* b)
{
  CString result(a);
  result += b;
  return result;
}

CString operator+(const char* a, const CString& b)
{
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, char b)
{
  CString result(a);
  result += b;
  return result;
}

CString operator+(char a, const CString& b)
{
  // Picks the constructor from a char, which makes a string of one character.
  CString result(a);
  result += b;
  return result;
}

BOOL CString::LoadString(UINT id)
{
  HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), RT_STRING);
  // The resource is read as zero-terminated bytes, one resource for one id.
  mText = resource ? static_cast<const char*>(LockResource(LoadResource(nullptr, resource))) : "";
  return resource != nullptr;
}
