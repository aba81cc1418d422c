// The reading and rendering filters that the layer serves by class identifier.
#include "CAsfReaderFilter.h"
#include "CAudioRendererFilter.h"
#include "CAsyncFileSource.h"
#include "LayerFilterFactory.h"
#include "CMediaSplitterFilter.h"
#include "CVideoRendererFilter.h"

namespace {

// One splitter template serves several container classes. The identifier's address is a template
// argument, so each instance knows which class it was created as while keeping the table's
// signature.
template <const GUID* TClsid>
HRESULT CreateSplitter(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CreateLayerFilter<TMediaSplitter<TClsid>>(outer, iid, object);
}

// In the splitter rows the key and the template argument must name the same class, or a request
// would create a splitter of another kind.
const QZ_CLASS_ENTRY kReaderClasses[] = {
  {&CLSID_AsyncReader, CAsyncFileSource::Create},
  {&CLSID_WMAsfReader, CAsfReaderFilter::Create},
  {&CLSID_AviSplitter, CreateSplitter<&CLSID_AviSplitter>},
  {&CLSID_MPEG1Splitter, CreateSplitter<&CLSID_MPEG1Splitter>},
  {&CLSID_MMSPLITTER, CreateSplitter<&CLSID_MMSPLITTER>},
  {&CLSID_WAVEParser, CreateSplitter<&CLSID_WAVEParser>},
  {&CLSID_DVSplitter, CreateSplitter<&CLSID_DVSplitter>},
  {&CLSID_QuickTimeParser, CreateSplitter<&CLSID_QuickTimeParser>},
  {&CLSID_DSoundRender, CAudioRendererFilter::Create},
  {&CLSID_VideoRenderer, CVideoRendererFilter::Create},
};

// Runs the registration during static initialisation; the comma expression supplies the bool.
const bool sRegistered = (QzRegisterClasses(kReaderClasses, int(std::size(kReaderClasses))), true);

} // namespace
