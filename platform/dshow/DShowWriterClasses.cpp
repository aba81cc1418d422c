// The writing filters that the layer serves by class identifier.
#include "CAsfWriterFilter.h"
#include "CAudioCompressorFilter.h"
#include "CAviMuxFilter.h"
#include "CColorConverterFilter.h"
#include "CFileWriterFilter.h"
#include "CMp3FileSinkFilter.h"
#include "CPulseRegulatorFilter.h"
#include "CVideoScalerFilter.h"
#include "CWavMuxFilter.h"

namespace {

const QZ_CLASS_ENTRY kWriterClasses[] = {
  {&CLSID_AviDest, CAviMuxFilter::Create},
  {&CLSID_FileWriter, CFileWriterFilter::Create},
  {&CLSID_Colour, CColorConverterFilter::Create},
  {&CLSID_PulseRegulator, CPulseRegulatorFilter::Create},
  {&CLSID_VideoScaler, CVideoScalerFilter::Create},
  {&CLSID_WMAsfWriter, CAsfWriterFilter::Create},
  {&CLSID_ACMWrapper, CAudioCompressorFilter::CreateWrapper},
  {&CLSID_Mp3FileSink, CMp3FileSinkFilter::Create},
  {&CLSID_WavMultiplexer, CWavMuxFilter::Create},
};

const bool sRegistered = (QzRegisterClasses(kWriterClasses, int(std::size(kWriterClasses))), true);

} // namespace
