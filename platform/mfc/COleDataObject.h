// The target side's view of dragged data.
#pragma once

#include "CObject.h"
#include "com_dragdrop.h"

class COleDataObject : public CObject {
public:
  COleDataObject() = default;
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;
  ~COleDataObject() override { Release(); }

  void Attach(IDataObject* data, BOOL autoRelease = TRUE);
  IDataObject* Detach();
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
  // A copy of the format's block that the caller frees (GlobalFree), or null.
  HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);

private:
  static FORMATETC Format(CLIPFORMAT format, LPFORMATETC formatEtc);

  IDataObject* m_lpDataObject = nullptr;
  BOOL m_bAutoRelease = TRUE;
};
