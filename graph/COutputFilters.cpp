/*
 * Constructs the output wrappers, and adds their filters only if that succeeded.
 */
#include "COutputFilters.h"

bool COutputFilters::Create()
{
  return CreateFilters() && AddFilters();
}
