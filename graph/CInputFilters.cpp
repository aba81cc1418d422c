#include "CInputFilters.h"

bool CInputFilters::Create()
{
  return CreateFilters() && AddFilters() && ConnectPins();
}
