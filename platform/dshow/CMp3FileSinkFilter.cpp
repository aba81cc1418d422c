/*
 * Accepts only audio tagged as MP3, leaves the writing to CFileWriterFilter, and keeps the latest
 * end time among the written samples for GetPassTime to report.
 */
#include "CMp3FileSinkFilter.h"

#include "CAudioCompressorFilter.h"
#include "LayerFilterFactory.h"

namespace {

constexpr WORD kMp3Tag = 0x0055;

} // namespace

CMp3FileSinkFilter::CMp3FileSinkFilter(LPUNKNOWN outer) : CFileWriterFilter(NAME("MP3 File Sink"), outer, CLSID_Mp3FileSink)
{
}

HRESULT CMp3FileSinkFilter::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<CMp3FileSinkFilter>(outer, iid, object);
}

STDMETHODIMP CMp3FileSinkFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IPassTime)
    return GetInterface(static_cast<IPassTime*>(this), object);
  return CFileWriterFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CMp3FileSinkFilter::CheckInputType(const CMediaType* type)
{
  WAVEFORMATEX wave;
  return CAudioCompressorFilter::WaveFormat(type, &wave) && wave.wFormatTag == kMp3Tag ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

STDMETHODIMP CMp3FileSinkFilter::Pause()
{
  // Tested before the base call changes the state, so pausing a running filter keeps the position
  // and only a fresh start clears it.
  if (IsStopped())
    m_Passed = 0;
  return CFileWriterFilter::Pause();
}

void CMp3FileSinkFilter::SampleWritten(const REFERENCE_TIME* end)
{
  // An earlier end time does not move the position back.
  if (end && *end > m_Passed)
    m_Passed = *end;
}

STDMETHODIMP CMp3FileSinkFilter::GetPassTime(double* seconds)
{
  if (!seconds)
    return E_POINTER;
  *seconds = double(m_Passed) / 10000000.0;
  return S_OK;
}
