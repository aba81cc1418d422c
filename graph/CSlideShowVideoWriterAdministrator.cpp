/*
 * Feeds slides to a video writer: it supplies the input group, narrows the output settings and
 * reports progress from the output position.
 */
#include "CSlideShowVideoWriterAdministrator.h"

#include "COutputFilters.h"
#include "CSlideShowInputFilters.h"
#include "CVideoWriterFilters.h"
#include "UStringBuffer.h"

CSlideShowVideoWriterAdministrator::~CSlideShowVideoWriterAdministrator()
{
  CSlideShowVideoWriterAdministrator::Release();
}

bool CSlideShowVideoWriterAdministrator::CreateInputFilters()
{
  SetInputFilters(CSlideShowInputFilters::CreateFor(GetGraph(), this, this));
  return GetInputFilters() != nullptr;
}

void CSlideShowVideoWriterAdministrator::ConfigOutputFilters()
{
  // The base call asks for both streams, so the two flags below must be set after it.
  CVideoWriterAdministrator::ConfigOutputFilters();
  if (CVideoWriterFilters* group = GetVideoWriterFilters()) {
    group->SetWantVideo(true);
    group->SetWantAudio(!GetAudioFile().IsEmpty());
  }
}

char* CSlideShowVideoWriterAdministrator::GetText()
{
  return UStringBuffer::Text("Writing Slides...");
}

double CSlideShowVideoWriterAdministrator::GetProgress()
{
  double position = 0;
  // The zero test guards the division below; a position of 15 against a duration of 60 gives 0.25.
  if (mInputDuration == 0 || !GetOutputFilters() || !GetOutputFilters()->GetPosition(position))
    return 0;
  return position / mInputDuration;
}
