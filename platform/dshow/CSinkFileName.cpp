/*
 * Checks a sink's file name, stores it in UTF-16 and UTF-8 together, and hands the UTF-16 form
 * back as a fresh copy.
 */
#include "CSinkFileName.h"

#include <QString>

HRESULT CSinkFileName::Set(LPCOLESTR fileName)
{
  if (!fileName)
    return E_POINTER;
  size_t length = 0;
  while (fileName[length]) {
    // With the terminator the name must fit the limit, so 4095 characters is the longest; a
    // refused name leaves the earlier one in place.
    if (++length >= kMaxPathLength)
      return E_INVALIDARG;
  }
  if (length == 0)
    return E_INVALIDARG;
  m_Name.assign(fileName, length);
  m_Path = QString::fromUtf16(fileName, qsizetype(length)).toStdString();
  return S_OK;
}

HRESULT CSinkFileName::Get(LPOLESTR* fileName, AM_MEDIA_TYPE* type, REFGUID majorType) const
{
  if (!fileName)
    return E_POINTER;
  *fileName = nullptr;
  if (m_Path.empty())
    return E_FAIL;
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((m_Name.size() + 1) * sizeof(OLECHAR)));
  if (!copy)
    return E_OUTOFMEMORY;
  m_Name.copy(copy, m_Name.size());
  copy[m_Name.size()] = 0;
  *fileName = copy;
  if (type) {
    *type = {};
    type->majortype = majorType;
  }
  return S_OK;
}
