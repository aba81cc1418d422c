// Graphics objects: each owns its handle and deletes it when it goes.
#pragma once

#include "CObject.h"

class CDC;

// The temporary wrapper of a handle of a kind of object; one map per kind.
template <class T> T* QzTemporaryGdiObject(HGDIOBJ object);

class CGdiObject : public CObject {
public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  ~CGdiObject() override { DeleteObject(); }

  // A wrapper of a handle this object does not own (a stock object, one selected out).
  static CGdiObject* FromHandle(HGDIOBJ object);
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
  BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

  HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  static CPen* FromHandle(HPEN pen) { return QzTemporaryGdiObject<CPen>(pen); }
  BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  static CBrush* FromHandle(HBRUSH brush) { return QzTemporaryGdiObject<CBrush>(brush); }
  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
public:
  static CFont* FromHandle(HFONT font) { return QzTemporaryGdiObject<CFont>(font); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR faceName)
  {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
  }
  BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
  // The size in tenths of a point, at 96 dots per inch.
  BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
  // The record's height is read in tenths of a point for the DC's vertical resolution.
  BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
  static CBitmap* FromHandle(HBITMAP bitmap) { return QzTemporaryGdiObject<CBitmap>(bitmap); }
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
  {
    return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
  }
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // From the resource chain.
  BOOL LoadBitmap(UINT id) { return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(id))); }
  int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
  DWORD SetBitmapBits(DWORD size, const void* bits) { return DWORD(::SetBitmapBits(*this, size, bits)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
