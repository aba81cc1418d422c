/*
 * Finds a movie's time scale by walking the file's atoms directly: first to 'moov' among the
 * outermost atoms, then to 'mvhd' inside it. FindAtom leaves the file at the found atom's data,
 * and both the second search and the field reads go on from that position, so their order matters.
 * Failure at a step gives 0.
 */
#include "MovieHeader.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Big-endian: the bytes 00 00 02 58 give 600.
bool ReadBig(FILE* file, int bytes, uint64_t& value)
{
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    int c = std::fgetc(file);
    if (c == EOF)
      return false;
    value = value << 8 | uint64_t(c);
  }
  return true;
}

// Walks the atoms between start and end for one of the type; leaves the file at its data
// and gives where it ends.
bool FindAtom(FILE* file, uint64_t start, uint64_t end, uint32_t type, uint64_t& dataEnd)
{
  uint64_t at = start;
  while (at + 8 <= end) {
    uint64_t size = 0, kind = 0;
    if (std::fseek(file, long(at), SEEK_SET) != 0 || !ReadBig(file, 4, size) || !ReadBig(file, 4, kind))
      return false;
    uint64_t header = 8;
    // A size of 1 announces a 64-bit size after the type; 0 means the atom runs to the end of its
    // container.
    if (size == 1) {
      if (!ReadBig(file, 8, size))
        return false;
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    // A size smaller than the header could keep the walk from moving forward.
    if (size < header || at + size > end)
      return false;
    if (kind == type) {
      dataEnd = at + size;
      return std::fseek(file, long(at + header), SEEK_SET) == 0;
    }
    at += size;
  }
  return false;
}

} // namespace

TimeScale ReadMovieTimeScale(const std::string& path)
{
  File file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
    return 0;
  uint64_t end = uint64_t(std::ftell(file.get()));
  uint64_t moovEnd = 0, mvhdEnd = 0, version = 0, skipped = 0, scale = 0;
  if (!FindAtom(file.get(), 0, end, 'moov', moovEnd) ||
      !FindAtom(file.get(), uint64_t(std::ftell(file.get())), moovEnd, 'mvhd', mvhdEnd))
    return 0;
  // Version and flags, then the creation and modification times of the version's width.
  int timeBytes = 0;
  if (!ReadBig(file.get(), 1, version) || !ReadBig(file.get(), 3, skipped))
    return 0;
  timeBytes = version == 1 ? 8 : 4;
  if (!ReadBig(file.get(), timeBytes, skipped) || !ReadBig(file.get(), timeBytes, skipped) ||
      !ReadBig(file.get(), 4, scale))
    return 0;
  return scale <= uint64_t(INT32_MAX) ? TimeScale(scale) : 0;
}
