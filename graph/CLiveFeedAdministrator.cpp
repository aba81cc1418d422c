/*
 * Builds a live graph from a capture group and a renderer group.
 */
#include "CLiveFeedAdministrator.h"

#include "CCaptureInputFilters.h"
#include "CRendererFilters.h"

CLiveFeedAdministrator::~CLiveFeedAdministrator()
{
  CLiveFeedAdministrator::Release();
}

bool CLiveFeedAdministrator::CreateInputFilters()
{
  auto* group = new CLiveFeedInputFilters(GetGraph());
  group->SetVideoDeviceName(mVideoSource);
  group->SetDeviceName(mAudioSource);
  group->SetConnectorName(mAudioConnector);
  // Handed over before Create, so the administrator already has the group when a step fails.
  SetInputFilters(group);
  return group->Create();
}

bool CLiveFeedAdministrator::CreateOutputFilters()
{
  SetOutputFilters(new CRendererFilters(GetGraph()));
  return GetOutputFilters()->Create();
}
