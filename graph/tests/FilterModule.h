// Registers the program's filter module into the registry store of the test, as the
// installation does.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>

inline bool RegisterFilterModule()
{
  int status = std::system((std::string(QZ_REGSVR32) + " /s " + QZ_FILTERS).c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
