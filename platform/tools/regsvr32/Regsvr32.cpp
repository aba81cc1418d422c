// regsvr32 [/s] [/u] PATH: registers a server module, or unregisters it with /u, by calling
// its own export. /s keeps it silent. The exit code tells what happened: 0 done, 1 wrong
// arguments, 2 COM would not start, 3 the module would not load, 4 it lacks the export,
// 5 the export failed.
#include "objbase.h"
#include "windows.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

enum { kDone = 0, kWrongArguments = 1, kNoCom = 2, kNoModule = 3, kNoExport = 4, kExportFailed = 5 };

bool sSilent = false;

int Report(int code, const char* format, const std::string& what, HRESULT result = S_OK)
{
  if (!sSilent) {
    fprintf(code == kDone ? stdout : stderr, format, what.c_str(), unsigned(result));
    fputc('\n', code == kDone ? stdout : stderr);
  }
  return code;
}

// An option is a slash or dash and one letter; anything longer is a path, which here
// may well start with a slash.
bool IsOption(const char* argument)
{
  return (argument[0] == '/' || argument[0] == '-') && argument[1] && !argument[2];
}

} // namespace

int main(int argc, char** argv)
{
  bool unregister = false;
  const char* path = nullptr;
  bool extra = false;
  for (int i = 1; i < argc; ++i) {
    if (IsOption(argv[i]) && strcasecmp(argv[i] + 1, "s") == 0)
      sSilent = true;
    else if (IsOption(argv[i]) && strcasecmp(argv[i] + 1, "u") == 0)
      unregister = true;
    else if (IsOption(argv[i]) || path)
      extra = true;
    else
      path = argv[i];
  }
  if (!path || extra)
    return Report(kWrongArguments, "Usage: regsvr32 [/s] [/u] %s", "PATH");

  // The module registers the path it was loaded by, so it is loaded by its full path.
  char fullPath[PATH_MAX];
  if (!realpath(path, fullPath))
    return Report(kNoModule, "The module \"%s\" was not found.", path);
  if (FAILED(CoInitialize(nullptr)))
    return Report(kNoCom, "COM could not be initialised for \"%s\".", fullPath);
  int code = kDone;
  const char* exportName = unregister ? QZ_EXPORT_UNREGISTERSERVER : QZ_EXPORT_REGISTERSERVER;
  HMODULE module = LoadLibraryA(fullPath);
  if (!module) {
    code = Report(kNoModule, "The module \"%s\" failed to load.", fullPath);
  } else {
    auto function = reinterpret_cast<LPFNREGISTERSERVER>(reinterpret_cast<void*>(GetProcAddress(module, exportName)));
    HRESULT result = function ? function() : E_FAIL;
    std::string subject = std::string(exportName) + " in " + fullPath;
    if (!function)
      code = Report(kNoExport, "The module has no entry point %s.", subject);
    else if (FAILED(result))
      code = Report(kExportFailed, "%s failed with error 0x%08X.", subject, result);
    else
      Report(kDone, "%s succeeded.", subject);
    FreeLibrary(module);
  }
  CoUninitialize();
  return code;
}
