// Whole document files, and the string reader of every persistent record.
// A document file is the persistence stream of the document's Save, nothing else.
#pragma once

#include "CPersistObject.h"
#include "CPersistStorage.h"
#include "CString.h"

class UPersistUtils {
public:
  // Replaces the file only once the new bytes are safely written beside it: a failed
  // save leaves the previous document whole. False when the file is held open elsewhere
  // or cannot be written.
  static bool Save(const char* path, CPersistObject& object);
  // False, with the object untouched, when the file cannot be opened or its bytes do
  // not load cleanly.
  static bool Load(const char* path, CPersistObject& object);
  // A 32-bit length (0 read as 1) then that many bytes; the text ends at the first zero.
  // A length beyond the bytes left fails the stream and leaves the text empty.
  static void Load(CPersistStorage& storage, CString& text);
};
