/*
 * Implements the Win32 module calls on the dynamic loader, with the dlopen handle itself as the
 * module handle. A bare name is first swapped for a layer library if it has an alias, then looked
 * for beside the program, beside the layer's own library and last on the loader's search path.
 * Failures are reported through SetLastError.
 */
#include "win_kernel.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

// System modules that a layer library stands for.
struct SModuleAlias {
  const char* systemName;
  const char* layerFile;
};

const SModuleAlias kModuleAliases[] = {
  {"wmvcore.dll", "libplwmf.so"},
  {"ddraw.dll", "libpldshow.so"},
  {"d3d8.dll", "libpldshow.so"},
  {"dpnhpast.dll", "libpldshow.so"},
};

std::string FolderOf(const std::string& path)
{
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ProgramPath()
{
  char path[MAX_PATH];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, size_t(length)) : std::string();
}

std::string LayerFolder()
{
  // dladdr on a function of this very code tells which file it was loaded from.
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&LoadLibraryA), &info) || !info.dli_fname)
    return std::string();
  return FolderOf(info.dli_fname);
}

const char* LayerFileFor(const char* name)
{
  for (const SModuleAlias& alias : kModuleAliases)
    if (strcasecmp(alias.systemName, name) == 0)
      return alias.layerFile;
  return name;
}

void* OpenModule(const std::string& path)
{
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

HMODULE LoadLibraryA(LPCSTR fileName)
{
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  void* handle = nullptr;
  // A name with a slash is opened just as given, with neither alias nor folder search.
  if (std::strchr(fileName, '/')) {
    handle = OpenModule(fileName);
  } else {
    std::string name = LayerFileFor(fileName);
    for (const std::string& folder : {FolderOf(ProgramPath()), LayerFolder()}) {
      std::string candidate = folder + "/" + name;
      // A file that exists but fails to load does not end the search; the next folder is tried.
      if (!folder.empty() && access(candidate.c_str(), F_OK) == 0 && (handle = OpenModule(candidate)))
        break;
    }
    if (!handle)
      handle = OpenModule(name);
  }
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return NULL;
  }
  return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module)
{
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
  if (!module || !procName) {
    SetLastError(ERROR_INVALID_HANDLE);
    return NULL;
  }
  void* symbol = dlsym(module, procName);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return NULL;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
  std::string path;
  if (!module) {
    path = ProgramPath();
  } else {
    link_map* map = nullptr;
    char resolved[MAX_PATH];
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && realpath(map->l_name, resolved))
      path = resolved;
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Too small a buffer gets the path cut to fit, and the answer is its full size.
  if (path.size() >= size) {
    // The terminator takes one byte: a path of 10 characters in a buffer of 10 keeps 9 of them.
    std::memcpy(fileName, path.c_str(), size - 1);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  // Reset so that a caller can tell a path that fits from one that was cut.
  SetLastError(ERROR_SUCCESS);
  return DWORD(path.size());
}
