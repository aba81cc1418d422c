/*
 * Carries out overlapped writes on one background thread. WriteFileEx checks its arguments,
 * duplicates the descriptor and queues a request; the thread writes it and posts the completion,
 * with the caller's routine, to the alertable queue of the requester. Requests are written one at
 * a time, so a slow one holds up those behind it.
 */
#include "AlertableQueue.h"
#include "KernelObject.h"
#include "win_overlapped.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The buffer and the OVERLAPPED are not copied, so the caller must keep both until the routine has
// run. The request owns fd.
struct WriteRequest {
  int fd;
  const char* bytes;
  DWORD count;
  off_t offset;
  LPOVERLAPPED overlapped;
  LPOVERLAPPED_COMPLETION_ROUTINE routine;
  std::shared_ptr<AlertableQueue> requester;
};

// One thread carries out every overlapped write of the process, first started first.
class OverlappedWriter {
public:
  ~OverlappedWriter()
  {
    {
      std::lock_guard lock(mMutex);
      // Run leaves only when the list is empty, so writes already queued are finished before the
      // join returns.
      mStopping = true;
      mQueued.notify_all();
    }
    if (mThread.joinable())
      mThread.join();
  }

  bool Start(WriteRequest request)
  {
    std::lock_guard lock(mMutex);
    if (!mThread.joinable()) {
      try {
        mThread = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        // The request was not queued, so the descriptor is still the caller's to close.
        return false;
      }
    }
    mRequests.push_back(std::move(request));
    mQueued.notify_all();
    return true;
  }

private:
  void Run()
  {
    std::unique_lock lock(mMutex);
    for (;;) {
      mQueued.wait(lock, [this] { return mStopping || !mRequests.empty(); });
      if (mRequests.empty())
        return;
      WriteRequest request = std::move(mRequests.front());
      mRequests.pop_front();
      // Unlocked during the write, so that Start can queue more meanwhile.
      lock.unlock();
      Carry(request);
      lock.lock();
    }
  }

  static void Carry(const WriteRequest& request)
  {
    DWORD done = 0;
    DWORD error = ERROR_SUCCESS;
    // pwrite may write less than asked, so the loop goes on from done. A later failure still
    // reports the bytes written before it, and a count of 0 completes at once with success.
    while (done < request.count) {
      ssize_t n = ::pwrite(request.fd, request.bytes + done, request.count - done, request.offset + done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        error = n < 0 ? ErrorFromErrno(errno) : ERROR_WRITE_FAULT;
        break;
      }
      done += DWORD(n);
    }
    ::close(request.fd);
    LPOVERLAPPED overlapped = request.overlapped;
    LPOVERLAPPED_COMPLETION_ROUTINE routine = request.routine;
    request.requester->Post([=] {
      overlapped->Internal = error;
      overlapped->InternalHigh = done;
      routine(error, done, overlapped);
    });
  }

  std::mutex mMutex;
  std::condition_variable mQueued;
  std::deque<WriteRequest> mRequests;
  std::thread mThread;
  bool mStopping = false;
};

OverlappedWriter& Writer()
{
  static OverlappedWriter writer;
  return writer;
}

} // namespace

BOOL WriteFileEx(HANDLE file, LPCVOID buffer, DWORD count, LPOVERLAPPED overlapped,
                 LPOVERLAPPED_COMPLETION_ROUTINE completionRoutine)
{
  int fd = FileDescriptorOf(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!overlapped || !completionRoutine || (!buffer && count)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The write keeps its own descriptor, so closing the handle meanwhile cannot redirect it.
  int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  // OffsetHigh 1 with Offset 0x10 gives 0x100000010.
  off_t offset = off_t((uint64_t(overlapped->OffsetHigh) << 32) | overlapped->Offset);
  WriteRequest request{own, static_cast<const char*>(buffer), count, offset, overlapped, completionRoutine,
                       CurrentAlertableQueue()};
  if (!Writer().Start(std::move(request))) {
    ::close(own);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
