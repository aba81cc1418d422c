/*
 * Presents a caller's memory block as an IMediaBuffer and tracks how much of it is in use. The
 * block is neither copied nor freed, so it must outlive the last reference.
 */
#include "CMediaBuffer.h"

#include <new>

// The length is cut to the capacity, so 150 bytes in a block of 100 count as 100; SetLength keeps
// the same bound.
CMediaBuffer::CMediaBuffer(BYTE* data, DWORD maxLength, DWORD length)
    : CUnknown(NAME("Media buffer"), nullptr), m_pData(data), m_MaxLength(maxLength),
      m_Length(length > maxLength ? maxLength : length)
{
}

IMediaBuffer* CMediaBuffer::Create(BYTE* data, DWORD maxLength, DWORD length)
{
  auto* buffer = new (std::nothrow) CMediaBuffer(data, maxLength, length);
  if (!buffer)
    return nullptr;
  buffer->NonDelegatingAddRef();
  return buffer;
}

STDMETHODIMP CMediaBuffer::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IMediaBuffer)
    return GetInterface(static_cast<IMediaBuffer*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CMediaBuffer::SetLength(DWORD length)
{
  if (length > m_MaxLength)
    return E_INVALIDARG;
  m_Length = length;
  return S_OK;
}

STDMETHODIMP CMediaBuffer::GetMaxLength(DWORD* maxLength)
{
  if (!maxLength)
    return E_POINTER;
  *maxLength = m_MaxLength;
  return S_OK;
}

STDMETHODIMP CMediaBuffer::GetBufferAndLength(BYTE** buffer, DWORD* length)
{
  // Either pointer may be left out by a caller that wants just the other value.
  if (!buffer && !length)
    return E_POINTER;
  if (buffer)
    *buffer = m_pData;
  if (length)
    *length = m_Length;
  return S_OK;
}
