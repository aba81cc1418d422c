// The maker's MP3 file sink: writes the frames of an MP3 stream one after another into a
// file, and answers how much of the stream has passed.
#pragma once

#include "CFileWriterFilter.h"

class CMp3FileSinkFilter : public CFileWriterFilter, public IPassTime {
public:
  explicit CMp3FileSinkFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckInputType(const CMediaType* type) override;
  bool SamplesArePlaced() override { return false; }
  void SampleWritten(const REFERENCE_TIME* end) override;
  STDMETHODIMP Pause() override;

  STDMETHODIMP GetPassTime(double* seconds) override;

private:
  std::atomic<REFERENCE_TIME> m_Passed{0};
};
