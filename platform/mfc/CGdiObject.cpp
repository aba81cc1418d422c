/*
 * Ties graphics handles to objects and makes fonts and bitmaps. An object owns what Attach gave it
 * and deletes it in DeleteObject, while FromHandle answers wrappers from one map per kind that own
 * nothing. The two meet in DeleteObject, which also drops the wrappers of the handle.
 */
#include "CGdiObject.h"

#include "CDC.h"
#include "CHandleMap.h"

#include <cstdlib>
#include <cstring>

namespace {

template <class T> CHandleMap<T, HGDIOBJ>& Objects()
{
  // Detaching clears the handle first, so that a wrapper's destructor finds nothing to delete.
  static CHandleMap<T, HGDIOBJ> objects([](T* object, HGDIOBJ handle) { object->m_hObject = handle; },
                                        [](CGdiObject* object) { object->m_hObject = nullptr; });
  return objects;
}

void Forget(HGDIOBJ object)
{
  // One handle may have been wrapped as several kinds, so every map is asked.
  Objects<CGdiObject>().Forget(object);
  Objects<CPen>().Forget(object);
  Objects<CBrush>().Forget(object);
  Objects<CFont>().Forget(object);
  Objects<CBitmap>().Forget(object);
}

}  // namespace

template <class T> T* QzTemporaryGdiObject(HGDIOBJ object)
{
  return Objects<T>().FromHandle(object);
}
template CGdiObject* QzTemporaryGdiObject<CGdiObject>(HGDIOBJ);
template CPen* QzTemporaryGdiObject<CPen>(HGDIOBJ);
template CBrush* QzTemporaryGdiObject<CBrush>(HGDIOBJ);
template CFont* QzTemporaryGdiObject<CFont>(HGDIOBJ);
template CBitmap* QzTemporaryGdiObject<CBitmap>(HGDIOBJ);

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
  return QzTemporaryGdiObject<CGdiObject>(object);
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
  if (m_hObject || !object)
    return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
  return std::exchange(m_hObject, nullptr);
}

BOOL CGdiObject::DeleteObject()
{
  if (!m_hObject)
    return FALSE;
  HGDIOBJ object = Detach();
  // Wrappers go before the handle does, as the system may reuse its value. The handle is kept in a
  // local because this object may itself be the wrapper destroyed here.
  Forget(object);
  return ::DeleteObject(object);
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC*)
{
  LOGFONT logFont{};
  // Negative means character height, not cell height: 120 (12 points) gives -16.
  logFont.lfHeight = -MulDiv(pointSize, 96, 720);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  if (faceName)
    strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&logFont);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
  if (!logFont)
    return FALSE;
  LOGFONT scaled = *logFont;
  int dotsPerInch = dc ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
  scaled.lfHeight = -std::abs(MulDiv(logFont->lfHeight, dotsPerInch > 0 ? dotsPerInch : 96, 720));
  return CreateFontIndirect(&scaled);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
