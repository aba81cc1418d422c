/*
 * Counts initializations and entries for the whole process, while the last result is kept for each
 * thread; a session is open while both counts are above zero.
 */
#include "MovieState.h"
#include "qt_session.h"

#include <atomic>

namespace {

std::atomic<int> sInitialized{0};
std::atomic<int> sEntered{0};
thread_local OSErr sMoviesError = noErr;

} // namespace

OSErr InitializeQTML(long)
{
  ++sInitialized;
  return noErr;
}

void TerminateQTML()
{
  int count = sInitialized.load();
  // Lowers the count but not below zero; a failed exchange reloads it, so the test is made anew.
  while (count > 0 && !sInitialized.compare_exchange_weak(count, count - 1)) {
  }
}

OSErr EnterMovies()
{
  if (sInitialized.load() <= 0)
    return SetMoviesError(movieToolboxUninitialized);
  ++sEntered;
  return SetMoviesError(noErr);
}

void ExitMovies()
{
  int count = sEntered.load();
  while (count > 0 && !sEntered.compare_exchange_weak(count, count - 1)) {
  }
}

bool MoviesEntered()
{
  return sEntered.load() > 0 && sInitialized.load() > 0;
}

OSErr SetMoviesError(OSErr result)
{
  sMoviesError = result;
  return result;
}

OSErr GetMoviesError()
{
  return sMoviesError;
}
