/*
 * Global atoms live in one process-wide table of two maps, name to number with a use count and
 * number to name, changed together under one mutex. Small integers and names such as "#123" bypass
 * the table.
 */
#include "win_atom.h"
#include "win_error.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <strings.h>
#include <string>

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;

struct CaseInsensitive {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct AtomTable {
  std::mutex mutex;
  std::map<std::string, std::pair<ATOM, int>, CaseInsensitive> byName;
  std::map<ATOM, std::string> byAtom;
};

AtomTable& Table()
{
  static AtomTable table;
  return table;
}

ATOM IntegerAtom(ULONG_PTR value)
{
  if (value == 0 || value >= kFirstStringAtom) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ATOM(value);
}

} // namespace

ATOM GlobalAddAtom(LPCSTR name)
{
  ULONG_PTR value = reinterpret_cast<ULONG_PTR>(name);
  // A value this small is no pointer but the number itself.
  if (value <= 0xFFFF)
    return IntegerAtom(value);
  if (name[0] == '#') {
    char* end = nullptr;
    unsigned long number = std::strtoul(name + 1, &end, 10);
    // Only digits to the very end make a number: "#12" gives 12, while "#12a" goes on as a string.
    if (end != name + 1 && *end == '\0')
      return IntegerAtom(number);
  }
  if (!*name || std::string(name).size() > 255) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  AtomTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.byName.find(name);
  if (found != table.byName.end()) {
    ++found->second.second;
    return found->second.first;
  }
  // The counter is wider than ATOM; a 16-bit one would wrap after 0xFFFF and never end the loop.
  for (ULONG atom = kFirstStringAtom; atom <= 0xFFFF; ++atom) {
    if (table.byAtom.count(ATOM(atom)))
      continue;
    table.byName[name] = {ATOM(atom), 1};
    table.byAtom[ATOM(atom)] = name;
    return ATOM(atom);
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
  if (atom < kFirstStringAtom)
    return 0;
  AtomTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.byAtom.find(atom);
  if (found == table.byAtom.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  auto entry = table.byName.find(found->second);
  // Two adds of a name need two deletes before its number is free again.
  if (--entry->second.second == 0) {
    table.byName.erase(entry);
    table.byAtom.erase(found);
  }
  return 0;
}
