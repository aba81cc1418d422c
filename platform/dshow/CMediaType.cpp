/*
 * Manages media types whose format block lives in COM task memory and whose pUnk holds a counted
 * reference. The class builds on the free functions: Set frees the old contents and calls
 * CopyMediaType, and the destructor calls FreeMediaType. Each copy therefore owns its own block
 * and reference.
 */
#include "CMediaType.h"

#include <cstring>

CMediaType::CMediaType()
{
  InitMediaType();
}

CMediaType::CMediaType(const GUID* majorType)
{
  InitMediaType();
  majortype = *majorType;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& type, HRESULT* result)
{
  InitMediaType();
  HRESULT copied = Set(type);
  if (result)
    *result = copied;
}

// Without this copy constructor the implicit one would share pbFormat, and both destructors would
// free it.
CMediaType::CMediaType(const CMediaType& type, HRESULT* result) : CMediaType(static_cast<const AM_MEDIA_TYPE&>(type), result) {}

CMediaType::~CMediaType()
{
  FreeMediaType(*this);
}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& type)
{
  Set(type);
  return *this;
}

CMediaType& CMediaType::operator=(const CMediaType& type)
{
  Set(type);
  return *this;
}

// Sample size, the compression flag and pUnk do not count. Lengths are compared before the bytes,
// so memcmp stays within both blocks.
bool CMediaType::operator==(const CMediaType& type) const
{
  return IsEqualGUID(majortype, type.majortype) && IsEqualGUID(subtype, type.subtype) &&
         IsEqualGUID(formattype, type.formattype) && cbFormat == type.cbFormat &&
         (cbFormat == 0 || memcmp(pbFormat, type.pbFormat, cbFormat) == 0);
}

HRESULT CMediaType::Set(const CMediaType& type)
{
  return Set(static_cast<const AM_MEDIA_TYPE&>(type));
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& type)
{
  // Freeing first would destroy the source when a type is set to itself.
  if (&type == this)
    return S_OK;
  FreeMediaType(*this);
  HRESULT result = CopyMediaType(this, &type);
  // A failed copy has already taken over the GUIDs; this returns the type to its initial state.
  // CopyMediaType has cleared both pointers, so nothing leaks.
  if (FAILED(result))
    InitMediaType();
  return result;
}

void CMediaType::SetSampleSize(ULONG size)
{
  // Zero means variable size; GetSampleSize then reports 0 whatever lSampleSize still holds.
  if (size == 0) {
    SetVariableSize();
  } else {
    bFixedSizeSamples = TRUE;
    lSampleSize = size;
  }
}

BOOL CMediaType::SetFormat(const BYTE* format, ULONG length)
{
  if (!AllocFormatBuffer(length))
    return FALSE;
  if (length)
    memcpy(pbFormat, format, length);
  return TRUE;
}

BYTE* CMediaType::AllocFormatBuffer(ULONG length)
{
  // The old block goes before the new one is allocated, so it is lost even if the allocation
  // fails.
  ResetFormatBuffer();
  if (length == 0)
    return nullptr;
  BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
  if (!block)
    return nullptr;
  memset(block, 0, length);
  pbFormat = block;
  cbFormat = length;
  return block;
}

BYTE* CMediaType::ReallocFormatBuffer(ULONG length)
{
  // At least one byte is allocated, so NULL means failure and not length 0. On failure the old
  // block stays in place.
  BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(length ? length : 1));
  if (!block)
    return nullptr;
  // Copies the smaller of the two lengths: 40 bytes both when growing from 40 to 88 and when
  // shrinking from 88 to 40.
  if (pbFormat)
    memcpy(block, pbFormat, cbFormat < length ? cbFormat : length);
  CoTaskMemFree(pbFormat);
  pbFormat = block;
  cbFormat = length;
  return block;
}

void CMediaType::ResetFormatBuffer()
{
  CoTaskMemFree(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
}

void CMediaType::InitMediaType()
{
  // Overwrites the pointers without freeing them, so an owned block or reference must be released
  // first.
  memset(static_cast<AM_MEDIA_TYPE*>(this), 0, sizeof(AM_MEDIA_TYPE));
  bFixedSizeSamples = TRUE;
  lSampleSize = 1;
}

// The wildcards are the GUID_NULL fields of the argument. Its format block is compared only if it
// names a format type.
BOOL CMediaType::MatchesPartial(const CMediaType* partial) const
{
  if (!IsEqualGUID(partial->majortype, GUID_NULL) && !IsEqualGUID(majortype, partial->majortype))
    return FALSE;
  if (!IsEqualGUID(partial->subtype, GUID_NULL) && !IsEqualGUID(subtype, partial->subtype))
    return FALSE;
  if (!IsEqualGUID(partial->formattype, GUID_NULL)) {
    if (!IsEqualGUID(formattype, partial->formattype) || cbFormat != partial->cbFormat)
      return FALSE;
    if (cbFormat && memcmp(pbFormat, partial->pbFormat, cbFormat) != 0)
      return FALSE;
  }
  return TRUE;
}

BOOL CMediaType::IsPartiallySpecified() const
{
  // A missing subtype does not make a type partial.
  return IsEqualGUID(majortype, GUID_NULL) || IsEqualGUID(formattype, GUID_NULL);
}

void FreeMediaType(AM_MEDIA_TYPE& type)
{
  CoTaskMemFree(type.pbFormat);
  // Clearing the fields makes a second call harmless, for instance from the destructor.
  type.pbFormat = nullptr;
  type.cbFormat = 0;
  if (type.pUnk) {
    type.pUnk->Release();
    type.pUnk = nullptr;
  }
}

void DeleteMediaType(AM_MEDIA_TYPE* type)
{
  if (!type)
    return;
  FreeMediaType(*type);
  // The structure itself must come from CoTaskMemAlloc, as it does in CreateMediaType.
  CoTaskMemFree(type);
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source)
{
  auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (!type)
    return nullptr;
  if (FAILED(CopyMediaType(type, source))) {
    CoTaskMemFree(type);
    return nullptr;
  }
  return type;
}

// The target's old contents are overwritten, not freed, so it may be uninitialised memory.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source)
{
  *target = *source;
  if (source->cbFormat && source->pbFormat) {
    target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
    if (!target->pbFormat) {
      target->cbFormat = 0;
      // No reference has been taken yet, so the copied pointer must go, or freeing the target
      // would release the source's reference.
      target->pUnk = nullptr;
      return E_OUTOFMEMORY;
    }
    memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
  } else {
    // A length without a block, or a block without a length, is copied as no format.
    target->pbFormat = nullptr;
    target->cbFormat = 0;
  }
  if (target->pUnk)
    target->pUnk->AddRef();
  return S_OK;
}
