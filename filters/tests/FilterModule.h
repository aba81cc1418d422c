// The module as the engine meets it: registered with regsvr32, its classes made through COM.
#pragma once

#include "streams.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

// regsvr32 /s with the arguments; its exit code.
inline int Regsvr32(const std::string& arguments)
{
  std::string command = std::string(QZ_REGSVR32) + " /s " + arguments;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <class Interface> HRESULT Create(REFCLSID clsid, REFIID iid, Interface** object)
{
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
}
