/*
 * Wraps a COM data object so that a drop target can ask for formats and take memory blocks,
 * releasing the object on replacement or destruction if told to.
 */
#include "COleDataObject.h"

// No reference is added here: with autoRelease set, the caller's own reference is taken over.
void COleDataObject::Attach(IDataObject* data, BOOL autoRelease)
{
  Release();
  m_lpDataObject = data;
  m_bAutoRelease = autoRelease;
}

IDataObject* COleDataObject::Detach()
{
  return std::exchange(m_lpDataObject, nullptr);
}

void COleDataObject::Release()
{
  IDataObject* data = Detach();
  if (data && m_bAutoRelease)
    data->Release();
}

FORMATETC COleDataObject::Format(CLIPFORMAT format, LPFORMATETC formatEtc)
{
  return formatEtc ? *formatEtc : FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC formatEtc)
{
  FORMATETC query = Format(format, formatEtc);
  return m_lpDataObject && m_lpDataObject->QueryGetData(&query) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC formatEtc)
{
  FORMATETC query = Format(format, formatEtc);
  STGMEDIUM medium{};
  if (!m_lpDataObject || m_lpDataObject->GetData(&query, &medium) != S_OK)
    return nullptr;
  // Only a memory block without a release object becomes the caller's to free; any other medium is
  // released here and gives null.
  if (medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease)
    return medium.hGlobal;
  ReleaseStgMedium(&medium);
  return nullptr;
}
