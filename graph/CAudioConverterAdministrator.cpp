/*
 * Starts progress timing and turns off the clock before the writer administrator begins playing.
 */
#include "CAudioConverterAdministrator.h"

CAudioConverterAdministrator::~CAudioConverterAdministrator()
{
  CAudioConverterAdministrator::Release();
}

bool CAudioConverterAdministrator::Play()
{
  StartProgress();
  TurnOffClock();
  return CAudioWriterAdministrator::Play();
}
