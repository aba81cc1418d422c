/*
 * Changing a length or the gap discards the map until Initialize rebuilds it.
 */
#include "CResizeMap.h"

void CResizeMap::SetInputLength(unsigned long length)
{
  if (length != mInputLength)
    Reset();
  mInputLength = length;
}

void CResizeMap::SetOutputLength(unsigned long length)
{
  if (length != mOutputLength)
    Reset();
  mOutputLength = length;
}

void CResizeMap::SetGap(long gap)
{
  if (gap != mGap)
    Reset();
  mGap = gap;
}

void CResizeMap::Initialize()
{
  if (!mMap.empty() || mOutputLength == 0)
    return;
  mMap.resize(mOutputLength);
  // Input 4, output 8 and gap 2 give 0, 0, 2, 2, 4, 4, 6, 6.
  for (unsigned long i = 0; i < mOutputLength; ++i)
    mMap[i] = long(i * mInputLength / mOutputLength) * mGap;
}
