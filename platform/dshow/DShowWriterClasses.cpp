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

extern "C" {
#include <libavutil/log.h>
}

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

// FFmpeg's warnings would go to the program's standard error; failures reach callers as
// results, so only errors are let through.
const bool sRegistered = (av_log_set_level(AV_LOG_ERROR), QzRegisterClasses(kWriterClasses, int(std::size(kWriterClasses))), true);

} // namespace
