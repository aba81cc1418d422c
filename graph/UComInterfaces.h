// Releasing and querying interface pointers that the wrappers keep as members.
#pragma once

#include "objbase.h"

namespace UComInterfaces {

// Releases the reference when one is held and clears the pointer.
template <class Interface>
void Release(Interface*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// The interface with a reference, or NULL when the object is NULL or does not answer it.
template <class Interface>
Interface* Query(IUnknown* object, REFIID iid)
{
  Interface* result = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&result))))
    return nullptr;
  return result;
}

} // namespace UComInterfaces
