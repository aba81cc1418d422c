// The framework's string: UTF-8 bytes, value semantics, always zero-terminated.
#pragma once

#include "win_types.h"

#include <string>

// Holds its text in a single std::string, so copies are independent and no destructor is needed.
// Implicit constructors and the conversion to LPCSTR let it mix with C strings, and the
// constructors from a pointer take null as empty. The comparison operators go through Compare and
// so follow byte order, not a language's sorting.
class CString {
public:
  CString() = default;
  CString(const CString& other) = default;
  CString(const char* text) : mText(text ? text : "") {}
  // Takes exactly length bytes, zeros included, so text must have that many and length must not be
  // negative. With a null text the length is ignored.
  CString(const char* text, int length) : mText(text ? text : "", text ? size_t(length) : 0) {}
  // A repeat of 0 or less gives an empty string.
  CString(char c, int repeat = 1) : mText(size_t(repeat > 0 ? repeat : 0), c) {}
  CString(const WCHAR* text);
  CString(const std::string& text) : mText(text) {}

  CString& operator=(const CString& other) = default;
  CString& operator=(const char* text);
  CString& operator=(char c);
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char c);

  // The pointer belongs to the string and holds until the text changes or the string is destroyed.
  // Variable arguments do not trigger this conversion, so a call such as Format needs an explicit
  // cast to LPCSTR.
  operator LPCSTR() const { return mText.c_str(); }
  const std::string& Str() const { return mText; }

  // Counts bytes: a two-byte UTF-8 character adds 2.
  int GetLength() const { return int(mText.size()); }
  bool IsEmpty() const { return mText.empty(); }
  void Empty() { mText.clear(); }
  // The index is not checked; one equal to the length reads the terminator.
  char GetAt(int index) const { return mText[size_t(index)]; }
  char operator[](int index) const { return mText[size_t(index)]; }
  // The index must lie below GetLength(), as this cannot lengthen the text.
  void SetAt(int index, char c) { mText[size_t(index)] = c; }

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  int Collate(const char* text) const { return Compare(text); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* characters) const;
  CString SpanExcluding(const char* characters) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  // Replace and Remove answer the number of changes; Insert and Delete answer the new length.
  int Replace(char oldChar, char newChar);
  int Replace(const char* oldText, const char* newText);
  int Remove(char c);
  int Insert(int index, char c);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  void TrimLeft();
  void TrimLeft(char c);
  void TrimLeft(const char* characters);
  void TrimRight();
  void TrimRight(char c);
  void TrimRight(const char* characters);

  int Find(char c) const;
  int Find(char c, int start) const;
  int Find(const char* text) const;
  int Find(const char* text, int start) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* characters) const;

  // The attribute counts the hidden this as argument 1, hence 2 for the format and 3 for the first
  // value.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The string resource of that id from the resource chain; FALSE (and empty) without one.
  BOOL LoadString(UINT id);

  // Direct access: the buffer holds at least minLength bytes plus a terminator until
  // ReleaseBuffer, which sets the length (to the first zero when newLength is -1).
  char* GetBuffer(int minLength = 0);
  // The text gets exactly this length at once, cut or filled up with zeros.
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

private:
  std::string mText;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
// Without these overloads, comparing two strings would compile through the LPCSTR conversion and
// compare addresses instead of text.
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
