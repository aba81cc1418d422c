// Runs an administrator's graph as the program does: the graph's events arrive through a
// window as its notification message, and the run ends at the administrator's 1002 or 1004.
#pragma once

#include "CDirectShowAdministrator.h"
#include "CListener.h"
#include "windows.h"

#include <functional>
#include <vector>

struct SAdministratorMessage {
  long message;
  const void* p;
  const void* q;
};

class CAdministratorRun : public CListener {
public:
  explicit CAdministratorRun(CDirectShowAdministrator* administrator);
  ~CAdministratorRun() override;
  CAdministratorRun(const CAdministratorRun&) = delete;
  CAdministratorRun& operator=(const CAdministratorRun&) = delete;

  // Creates the administrator's graph, plays it to the end and then stops and releases it, as
  // an export or a conversion runs; true when it ended with 1002.
  static bool CreateAndPlayToEnd(CDirectShowAdministrator* administrator, int seconds);

  // Routes the created graph's events to a window of its own.
  bool RouteEvents();
  // Routes, unless the administrator has a video window, plays and delivers messages until the end or the abort was passed on or the time is up,
  // calling the poll between deliveries.
  bool PlayToEnd(int seconds, const std::function<void()>& poll = {});
  // Delivers messages until the end was passed on or the time is up.
  bool WaitForEnd(int seconds, const std::function<void()>& poll = {});
  bool Ended() const;

  bool ListenToMessage(long message, const void* p, const void* q) override;

  std::vector<SAdministratorMessage> mMessages;
  // Runs inside the administrator's 1002 or 1004.
  std::function<void()> mOnEnd;

private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  CDirectShowAdministrator* mAdministrator;
  HWND mWindow = nullptr;
};
