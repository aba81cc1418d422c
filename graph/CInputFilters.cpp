/*
 * Builds an input group step by step, each step relying on the last.
 */
#include "CInputFilters.h"

#include "CFilterPin.h"

bool CInputFilters::Create()
{
  return CreateFilters() && AddFilters() && ConnectPins();
}

CFilterPin* CInputFilters::Usable(CFilterPin* pin)
{
  return pin && pin->GetPin() ? pin : nullptr;
}
