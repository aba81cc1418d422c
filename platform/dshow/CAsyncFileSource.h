// The file source: names a media file for the splitter connected to its pin "Output". It
// checks at Load that libavformat reads the file, and offers it as a stream of the
// container's subtype; the splitter reads the file itself, by the name it asks for.
#pragma once

#include "CBasePin.h"
#include "CSinkFileName.h"
#include "dshow_readers.h"

#include <memory>

class CAsyncFileSource;

class CAsyncFileOutput : public CBaseOutputPin {
public:
  CAsyncFileOutput(CAsyncFileSource* filter, CCritSec* lock, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

private:
  CAsyncFileSource* m_pSource;
};

class CAsyncFileSource : public CBaseFilter, public IFileSourceFilter {
public:
  explicit CAsyncFileSource(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override;
  CBasePin* GetPin(int index) override;

  STDMETHODIMP Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

  const GUID& Subtype() const { return m_Subtype; }

private:
  CCritSec m_Lock;
  CSinkFileName m_FileName;
  GUID m_Subtype = GUID_NULL;
  std::unique_ptr<CAsyncFileOutput> m_pOutput;
};
