/*
 * Hands targets to ShellExecuteA; OpenWebAddress first checks the scheme, ignoring case, and drops
 * null or other text.
 */
#include "UShellUtils.h"

#include "windows.h"

#include <strings.h>

void UShellUtils::Open(const char* target)
{
  ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOW);
}

void UShellUtils::OpenWebAddress(const char* address)
{
  if (address && (strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0))
    Open(address);
}
