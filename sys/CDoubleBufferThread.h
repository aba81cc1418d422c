// The writer thread of a CThreadBufferController: writes the controller's buffers as
// they fill, polling every 20 ms while there is nothing to write.
#pragma once

#include "windows.h"

#include <atomic>

class CThreadBufferController;

class CDoubleBufferThread {
public:
  CDoubleBufferThread() = default;
  CDoubleBufferThread(const CDoubleBufferThread&) = delete;
  CDoubleBufferThread& operator=(const CDoubleBufferThread&) = delete;
  // Ends the thread and waits for it, so it never outlives what it works on.
  virtual ~CDoubleBufferThread();

  void SetController(CThreadBufferController* controller) { mController = controller; }
  // Starts the thread; false when it could not be made.
  bool Execute();
  virtual void ExecuteSelf();
  bool IsRunning() const { return mThread.load() != nullptr; }
  void End() { mEnd = true; }

private:
  static DWORD Run(LPVOID self);
  void Finish();

  CThreadBufferController* mController = nullptr;
  // Cleared by the thread itself as it ends, while the owner polls it.
  std::atomic<HANDLE> mThread{nullptr};
  std::atomic<bool> mEnd{false};
};
