/*
 * Builds an entry's display name, reading at most LF_FACESIZE characters of each array, so neither
 * needs an end zero.
 */
#include "CFontEntry.h"

#include <cstring>

CString CFontEntry::GetFontName() const
{
  CString face(mFont.elfLogFont.lfFaceName, int(strnlen(mFont.elfLogFont.lfFaceName, LF_FACESIZE)));
  CString script(mFont.elfScript, int(strnlen(mFont.elfScript, LF_FACESIZE)));
  return face + " (" + script + ")";
}
