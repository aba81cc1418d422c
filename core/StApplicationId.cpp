/*
 * The first instance claims the static pointer, and its destruction clears it.
 */
#include "StApplicationId.h"

StApplicationId* StApplicationId::sId = nullptr;

StApplicationId::StApplicationId()
{
  if (!sId)
    sId = this;
}

StApplicationId::~StApplicationId()
{
  if (sId == this)
    sId = nullptr;
}
