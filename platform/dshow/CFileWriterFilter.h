// The File Writer: writes a byte stream to a file. Each sample's start time is the position
// of its bytes in the file, so a multiplexer can go back and rewrite its headers.
#pragma once

#include "CSinkFileName.h"
#include "dshow_writers.h"
#include "streams.h"

class CFileWriterFilter;

class CFileWriterInput : public CBaseInputPin {
public:
  CFileWriterInput(CFileWriterFilter* filter, HRESULT* result);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP EndOfStream() override;

private:
  CFileWriterFilter* m_pWriter;
};

class CFileWriterFilter : public CBaseFilter, public IFileSinkFilter, public IAMFilterMiscFlags {
public:
  explicit CFileWriterFilter(LPUNKNOWN outer);
  virtual ~CFileWriterFilter();
  // The types the input takes; the File Writer takes byte streams.
  virtual HRESULT CheckInputType(const CMediaType* type);
  // Whether a sample's start time is the position of its bytes; otherwise they are appended.
  virtual bool SamplesArePlaced() { return true; }
  // After a sample was written, with its times when it has them.
  virtual void SampleWritten(const REFERENCE_TIME*) {}
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int index) override { return index == 0 ? m_pInput : nullptr; }
  // Stops the filter upstream first, so that what it finishes the file with is written.
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;

  STDMETHODIMP SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;
  STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

  // On the streaming thread: writes at the position, or after the last write without one.
  HRESULT Write(const BYTE* data, LONG length, const LONGLONG* position);
  HRESULT EndOfStream();

protected:
  CFileWriterFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid);

private:
  friend class CFileWriterInput;
  CCritSec m_Lock;
  CCritSec m_WriteLock;
  CFileWriterInput* m_pInput;
  CSinkFileName m_FileName;
  int m_File = -1;
  LONGLONG m_Position = 0;
};
