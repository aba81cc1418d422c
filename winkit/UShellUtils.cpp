#include "UShellUtils.h"

#include "windows.h"

void UShellUtils::Open(const char* target)
{
  ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOW);
}
