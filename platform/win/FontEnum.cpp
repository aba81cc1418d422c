/*
 * Reports the installed font families to a Windows-style enumeration callback. EnumFontFamiliesEx
 * takes the families from QFontDatabase, drops those that the caller's face name or character set
 * rules out, and calls the procedure once for each row of kScripts whose writing system the family
 * supports. The walk ends early as soon as the procedure returns zero.
 */
#include "ProfileText.h"
#include "win_fontenum.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <cstring>

namespace {

// The character sets of the writing systems the platform names, with their script names.
struct SScript {
  // Several rows may share a system: a Latin family asked for with DEFAULT_CHARSET is reported
  // four times, once each for the Western, Central European, Turkish and Baltic sets.
  QFontDatabase::WritingSystem system;
  BYTE charSet;
  const char* name;
};
const SScript kScripts[] = {
  {QFontDatabase::Latin, ANSI_CHARSET, "Western"},
  {QFontDatabase::Latin, EASTEUROPE_CHARSET, "Central European"},
  {QFontDatabase::Latin, TURKISH_CHARSET, "Turkish"},
  {QFontDatabase::Latin, BALTIC_CHARSET, "Baltic"},
  {QFontDatabase::Cyrillic, RUSSIAN_CHARSET, "Cyrillic"},
  {QFontDatabase::Greek, GREEK_CHARSET, "Greek"},
  {QFontDatabase::Hebrew, HEBREW_CHARSET, "Hebrew"},
  {QFontDatabase::Arabic, ARABIC_CHARSET, "Arabic"},
  {QFontDatabase::Vietnamese, VIETNAMESE_CHARSET, "Vietnamese"},
  {QFontDatabase::Thai, THAI_CHARSET, "Thai"},
  {QFontDatabase::Japanese, SHIFTJIS_CHARSET, "Japanese"},
  {QFontDatabase::Korean, HANGUL_CHARSET, "Hangul"},
  {QFontDatabase::SimplifiedChinese, GB2312_CHARSET, "CHINESE_GB2312"},
  {QFontDatabase::TraditionalChinese, CHINESEBIG5_CHARSET, "CHINESE_BIG5"},
  {QFontDatabase::Symbol, SYMBOL_CHARSET, "Symbol"},
};

} // namespace

// Gives back the procedure's last answer, 1 when no family matched, and 0 when an argument is
// missing or the procedure stopped the walk.
int EnumFontFamiliesEx(HDC, LOGFONT* font, FONTENUMPROC procedure, LPARAM data, DWORD)
{
  if (!font || !procedure)
    return 0;
  // strnlen bounds the read, as a face name may fill its array without a closing zero.
  std::string wantedFace(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
  int result = 1;
  for (const QString& family : QFontDatabase::families()) {
    std::string face = family.toStdString();
    // Length counts UTF-8 bytes, and a name that would not fit with its zero is skipped rather
    // than cut. An empty wanted face accepts each family; otherwise the match is exact, case
    // included.
    if (face.size() >= LF_FACESIZE || (!wantedFace.empty() && face != wantedFace))
      continue;
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    for (const SScript& script : kScripts) {
      if (!systems.contains(script.system) || (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != script.charSet))
        continue;
      ENUMLOGFONTEX record{};
      record.elfLogFont.lfHeight = 16;
      record.elfLogFont.lfWeight = FW_NORMAL;
      record.elfLogFont.lfCharSet = script.charSet;
      record.elfLogFont.lfPitchAndFamily =
        BYTE(QFontDatabase::isFixedPitch(family) ? FIXED_PITCH : VARIABLE_PITCH);
      CopyTextToBuffer(face, record.elfLogFont.lfFaceName, LF_FACESIZE);
      CopyTextToBuffer(face, record.elfFullName, LF_FULLFACESIZE);
      CopyTextToBuffer("Regular", record.elfStyle, LF_FACESIZE);
      CopyTextToBuffer(script.name, record.elfScript, LF_FACESIZE);
      TEXTMETRIC metrics{};
      metrics.tmHeight = 16;
      metrics.tmWeight = FW_NORMAL;
      metrics.tmCharSet = script.charSet;
      metrics.tmPitchAndFamily = record.elfLogFont.lfPitchAndFamily;
      // Scalable families are reported as TrueType whatever their real file format, the rest as
      // raster fonts.
      DWORD type = QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
      result = procedure(&record.elfLogFont, &metrics, type, data);
      if (result == 0)
        return 0;
    }
  }
  return result;
}
