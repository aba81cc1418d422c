/*
 * Supplies the two ends of a preview graph: CreateInputFilters passes this object twice, as slide
 * list and as sound settings, and CreateOutputFilters makes the plain renderer group, without a
 * requested frame size.
 */
#include "CSlideShowPlaybackAdministrator.h"

#include "CRendererFilters.h"
#include "CSlideShowInputFilters.h"

CSlideShowPlaybackAdministrator::~CSlideShowPlaybackAdministrator()
{
  CSlideShowPlaybackAdministrator::Release();
}

bool CSlideShowPlaybackAdministrator::CreateInputFilters()
{
  SetInputFilters(CSlideShowInputFilters::CreateFor(GetGraph(), this, this));
  return GetInputFilters() != nullptr;
}

bool CSlideShowPlaybackAdministrator::CreateOutputFilters()
{
  SetOutputFilters(new CRendererFilters(GetGraph()));
  return GetOutputFilters()->Create();
}
