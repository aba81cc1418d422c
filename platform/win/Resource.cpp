/*
 * Looks up resources in tables that modules register at run time. Modules are chained in order of
 * registration under one mutex, and a search without a registered module runs from the newest to
 * the oldest. A resource handle is the address of a table row, which LoadResource and
 * SizeofResource read directly. Tables are kept by pointer, so they must stay valid for as long as
 * their module is registered or a handle to one of their rows is in use.
 */
#include "win_resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A registered module; its address is the module's instance handle for resource lookups.
struct Module {
  std::string name;
  const QZRESOURCE* table;
  int count;
};

HINSTANCE HandleOf(Module* module)
{
  return reinterpret_cast<HINSTANCE>(module);
}

std::mutex& ChainLock()
{
  // Built on first use, so modules that register from static initialisers find it ready whatever
  // the order of initialisation.
  static std::mutex lock;
  return lock;
}

// Holding modules by pointer keeps their addresses, and so the handles, unchanged when the vector
// grows.
std::vector<std::unique_ptr<Module>>& Chain()
{
  static std::vector<std::unique_ptr<Module>> chain;
  return chain;
}

// A resource name is an ordinal, or "#123" for one.
bool IdOf(LPCSTR name, WORD* id)
{
  if (IS_INTRESOURCE(name)) {
    *id = WORD(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (!name || name[0] != '#')
    return false;
  char* end = nullptr;
  long value = std::strtol(name + 1, &end, 10);
  // "#123" gives 123, while "#12a" is refused for its tail. Without the range check "#70000" would
  // wrap to 4464.
  if (*end || value < 0 || value > 0xFFFF)
    return false;
  *id = WORD(value);
  return true;
}

const QZRESOURCE* Find(const Module* module, WORD id, LPCSTR type)
{
  // Types are compared as pointer values, not as text. The first matching row wins.
  for (int i = 0; i < module->count; ++i)
    if (module->table[i].type == type && module->table[i].id == id)
      return &module->table[i];
  return nullptr;
}

// The caller must hold ChainLock for as long as it uses the iterator.
std::vector<std::unique_ptr<Module>>::iterator Position(HINSTANCE handle)
{
  auto& chain = Chain();
  return std::find_if(chain.begin(), chain.end(),
                      [&](const std::unique_ptr<Module>& m) { return HandleOf(m.get()) == handle; });
}

Module* Registered(HINSTANCE handle)
{
  auto it = Position(handle);
  return it == Chain().end() ? nullptr : it->get();
}

}  // namespace

HINSTANCE QzRegisterResources(LPCSTR moduleName, const QZRESOURCE* table, int count)
{
  std::lock_guard<std::mutex> guard(ChainLock());
  Chain().push_back(std::make_unique<Module>(Module{moduleName ? moduleName : "", table, count}));
  return HandleOf(Chain().back().get());
}

void QzUnregisterResources(HINSTANCE handle)
{
  std::lock_guard<std::mutex> guard(ChainLock());
  auto it = Position(handle);
  if (it != Chain().end())
    Chain().erase(it);
}

HINSTANCE QzGetResourceModule(LPCSTR moduleName)
{
  std::lock_guard<std::mutex> guard(ChainLock());
  for (const auto& module : Chain())
    if (moduleName && module->name == moduleName)
      return HandleOf(module.get());
  return nullptr;
}

HINSTANCE QzFindResourceModule(LPCSTR name, LPCSTR type)
{
  WORD id;
  if (!IdOf(name, &id))
    return nullptr;
  std::lock_guard<std::mutex> guard(ChainLock());
  auto& chain = Chain();
  // Newest first, so a later module's resource hides an earlier one with the same id and type.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (Find(it->get(), id, type))
      return HandleOf(it->get());
  return nullptr;
}

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type)
{
  WORD id;
  if (!IdOf(name, &id))
    return nullptr;
  {
    // This block ends the lock before QzFindResourceModule takes it again; the mutex is not
    // recursive. A registered module that lacks the resource answers null without a search of the
    // chain.
    std::lock_guard<std::mutex> guard(ChainLock());
    if (Module* registered = module ? Registered(module) : nullptr)
      return reinterpret_cast<HRSRC>(const_cast<QZRESOURCE*>(Find(registered, id, type)));
  }
  // A module without resources of its own (or none given) means the whole chain.
  HINSTANCE owner = QzFindResourceModule(name, type);
  // The owner may have been unregistered between the two locks, so its handle is looked up once
  // more.
  std::lock_guard<std::mutex> guard(ChainLock());
  Module* found = owner ? Registered(owner) : nullptr;
  return found ? reinterpret_cast<HRSRC>(const_cast<QZRESOURCE*>(Find(found, id, type))) : nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
  return resource ? const_cast<void*>(reinterpret_cast<const QZRESOURCE*>(resource)->data) : nullptr;
}

LPVOID LockResource(HGLOBAL data)
{
  return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
  if (!resource)
    return 0;
  auto* row = reinterpret_cast<const QZRESOURCE*>(resource);
  // A size given in the table wins. Otherwise a string is measured without its terminating zero,
  // and other types answer 0.
  return row->size ? row->size : row->type == RT_STRING ? DWORD(std::strlen(static_cast<const char*>(row->data))) : 0;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  buffer[0] = 0;
  HRSRC resource = FindResource(instance, MAKEINTRESOURCE(id), RT_STRING);
  if (!resource)
    return 0;
  auto* text = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
  // One byte is kept for the terminating zero. "aé" has 3 bytes; with size 3 the cut first falls
  // at 2, inside the é, and moves back to 1, leaving "a".
  int length = int(std::min<size_t>(std::strlen(text), size_t(size - 1)));
  // Never end inside a UTF-8 sequence.
  while (length > 0 && length < int(std::strlen(text)) && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  std::memcpy(buffer, text, size_t(length));
  buffer[length] = 0;
  return length;
}
