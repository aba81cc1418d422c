// Temporary wrapper objects for handles that no framework object owns: FromHandle answers
// the same wrapper for the same handle; wrappers never own their handle.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

template <class T, class H> class CHandleMap {
public:
  CHandleMap(std::function<void(T*, H)> attach, std::function<void(T*)> detach) : mAttach(attach), mDetach(detach) {}
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;
  ~CHandleMap()
  {
    for (auto& entry : mWrappers)
      mDetach(entry.second.get());
  }

  T* FromHandle(H handle)
  {
    if (!handle)
      return nullptr;
    std::unique_ptr<T>& wrapper = mWrappers[handle];
    if (!wrapper) {
      wrapper = std::make_unique<T>();
      mAttach(wrapper.get(), handle);
    }
    return wrapper.get();
  }

  void Forget(H handle)
  {
    auto it = mWrappers.find(handle);
    if (it == mWrappers.end())
      return;
    mDetach(it->second.get());
    mWrappers.erase(it);
  }

private:
  std::function<void(T*, H)> mAttach;
  std::function<void(T*)> mDetach;
  std::unordered_map<H, std::unique_ptr<T>> mWrappers;
};
