// Font enumeration: one report per face and script, from the fonts the system has.
#pragma once

#include "win_gdi.h"

#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define LF_FULLFACESIZE 64

struct ENUMLOGFONTEX {
  LOGFONT elfLogFont;
  CHAR elfFullName[LF_FULLFACESIZE];
  CHAR elfStyle[LF_FACESIZE];
  CHAR elfScript[LF_FACESIZE];
};
typedef ENUMLOGFONTEX* LPENUMLOGFONTEX;

// The font record is an ENUMLOGFONTEX; answering 0 stops the enumeration.
typedef int (*FONTENUMPROC)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);

// With DEFAULT_CHARSET every script of a face is reported, else only that character set;
// an empty face name reports every face, else only that one. Answers the last callback's
// result, or 1 when nothing was reported.
int EnumFontFamiliesEx(HDC dc, LOGFONT* font, FONTENUMPROC procedure, LPARAM data, DWORD flags);
