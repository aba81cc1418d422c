/*
 * Runs window and thread timers on Qt timers held in one map. A tick calls the given procedure or,
 * without one, dispatches WM_TIMER to the window. Setting an existing pair again reuses its timer
 * with the new interval and procedure. Entries stay until they are killed singly or with their
 * window.
 */
#include "WindowObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <utility>

namespace {

// One Qt timer per (window, id); ticks come through the UI thread's event loop.
std::map<std::pair<HWND, UINT_PTR>, QTimer*>& Timers()
{
  static std::map<std::pair<HWND, UINT_PTR>, QTimer*> timers;
  return timers;
}

DWORD TickNow()
{
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return DWORD(clock.elapsed());
}

// Ids of timers without a window start high, away from the ids windows choose.
UINT_PTR sNextThreadTimerId = 0x7F00;

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
{
  QzEnsureApplication();
  if (window && !QzIsLive(window))
    return 0;
  // Without a window, the caller's id counts only if it names a running timer; otherwise a new one
  // is handed out.
  if (!window && !Timers().count({nullptr, id}))
    id = sNextThreadTimerId++;
  auto key = std::make_pair(window, id);
  QTimer*& timer = Timers()[key];
  // A reused timer must lose its old connection, or each tick would run both the old and the new
  // procedure.
  if (!timer)
    timer = new QTimer(QCoreApplication::instance());
  else
    QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
  QObject::connect(timer, &QTimer::timeout, [window, id, procedure] {
    if (window && !QzIsLive(window))
      return;
    if (procedure)
      procedure(window, WM_TIMER, id, TickNow());
    else if (window)
      QzDispatch(window, WM_TIMER, id, 0);
  });
  timer->start(int(std::max<UINT>(milliseconds, 1)));
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
  auto it = Timers().find({window, id});
  if (it == Timers().end())
    return FALSE;
  it->second->stop();
  // A timer may be killed from inside its own tick, so it is deleted later, once the event loop is
  // back in control.
  it->second->deleteLater();
  Timers().erase(it);
  return TRUE;
}

void QzKillWindowTimers(HWND window)
{
  for (auto it = Timers().begin(); it != Timers().end();) {
    if (it->first.first == window) {
      it->second->stop();
      it->second->deleteLater();
      it = Timers().erase(it);
    } else {
      ++it;
    }
  }
}
