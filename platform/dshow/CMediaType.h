// A media type that owns its format block, and the functions that copy and free them.
#pragma once

#include "dshow.h"

class CMediaType : public AM_MEDIA_TYPE {
public:
  CMediaType();
  explicit CMediaType(const GUID* majorType);
  CMediaType(const AM_MEDIA_TYPE& type, HRESULT* result = nullptr);
  CMediaType(const CMediaType& type, HRESULT* result = nullptr);
  ~CMediaType();

  CMediaType& operator=(const AM_MEDIA_TYPE& type);
  CMediaType& operator=(const CMediaType& type);
  bool operator==(const CMediaType& type) const;
  bool operator!=(const CMediaType& type) const { return !(*this == type); }

  // Copies a type and its format block; E_OUTOFMEMORY when the block cannot be copied.
  HRESULT Set(const CMediaType& type);
  HRESULT Set(const AM_MEDIA_TYPE& type);
  BOOL IsValid() const { return !IsEqualGUID(majortype, GUID_NULL); }

  const GUID* Type() const { return &majortype; }
  void SetType(const GUID* type) { majortype = *type; }
  const GUID* Subtype() const { return &subtype; }
  void SetSubtype(const GUID* type) { subtype = *type; }
  const GUID* FormatType() const { return &formattype; }
  void SetFormatType(const GUID* type) { formattype = *type; }
  BOOL IsFixedSize() const { return bFixedSizeSamples; }
  BOOL IsTemporalCompressed() const { return bTemporalCompression; }
  ULONG GetSampleSize() const { return IsFixedSize() ? lSampleSize : 0; }
  void SetSampleSize(ULONG size);
  void SetVariableSize() { bFixedSizeSamples = FALSE; }
  void SetTemporalCompression(BOOL compressed) { bTemporalCompression = compressed; }

  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // Copies a block in as the format; FALSE when it cannot be allocated.
  BOOL SetFormat(const BYTE* format, ULONG length);
  // A zeroed format block of the length, or NULL; the old block goes.
  BYTE* AllocFormatBuffer(ULONG length);
  // Grows or shrinks the block keeping its start; new bytes are not cleared.
  BYTE* ReallocFormatBuffer(ULONG length);
  void ResetFormatBuffer();

  void InitMediaType();
  // TRUE when every part this type specifies (non-null GUIDs, a format) equals the other's.
  BOOL MatchesPartial(const CMediaType* partial) const;
  BOOL IsPartiallySpecified() const;
};

void FreeMediaType(AM_MEDIA_TYPE& type);
void DeleteMediaType(AM_MEDIA_TYPE* type);
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
