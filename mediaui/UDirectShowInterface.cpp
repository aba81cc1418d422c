/*
 * Gates the program's start on a DirectX version number of at least 0x800, which means 8.0.
 */
#include "UDirectShowInterface.h"

#include "UDirectShowUtils.h"
#include "afx.h"

bool UDirectShowInterface::CheckValidVersion()
{
  if (UDirectShowUtils::GetDXVersion() >= 0x800)
    return true;
  AfxMessageBox("This software requires DirectX 8.0 and above to run. Please install the latest version of DirectX.",
                MB_OK, 0);
  return false;
}
