/*
 * Names a file after the running process and replaces its content by writing a sibling file and
 * renaming it over the old one.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string FuzzPath(const char* name)
{
  const char* folder = getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/qzfuzz-" + std::to_string(getpid()) + "-" + name;
}

bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
  std::string temporary = path + ".new";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file)
    return false;
  bool written = std::fwrite(data, 1, size, file) == size;
  // The close runs even after a short write, so the handle is always released, and a failed final
  // flush counts as a failure.
  written = std::fclose(file) == 0 && written;
  return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}
