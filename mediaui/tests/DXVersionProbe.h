// Stands in for the engine's version probe inside a test program: the real probe answers
// unless a test has set an answer. Included by one file of the program.
#pragma once

#include "UDirectShowUtils.h"

#include <dlfcn.h>

namespace DXVersionProbe {
// The version the probe answers in a test that wants an old machine; 0 lets the real probe answer.
inline unsigned long answer = 0;
}  // namespace DXVersionProbe

unsigned long UDirectShowUtils::GetDXVersion()
{
  if (DXVersionProbe::answer)
    return DXVersionProbe::answer;
  using Probe = unsigned long (*)();
  static Probe real = reinterpret_cast<Probe>(dlsym(RTLD_NEXT, "_ZN16UDirectShowUtils12GetDXVersionEv"));
  return real ? real() : 0;
}
