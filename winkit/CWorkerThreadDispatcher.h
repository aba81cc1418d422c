// The hidden frame window "Threads" through which worker threads reach the user-interface
// thread. One exists while any CWorkerThread object does. The last worker deleting itself
// in the finish handler destroys the window; as a frame, the object goes once that handler
// has returned.
#pragma once

#include "afx.h"

class CWorkerThreadDispatcher : public CFrameWnd {
  DECLARE_DYNCREATE(CWorkerThreadDispatcher)

public:
  enum {
    kUpdate = WM_USER + 200,
    kDestroy = WM_USER + 201,
    kFinish = WM_USER + 202,
    kBroadcast = WM_USER + 203,
  };

  // The window is never shown; null when it could not be made.
  static CWorkerThreadDispatcher* CreateDispatcher();

protected:
  afx_msg LRESULT OnUpdate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDestroyRequest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFinish(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBroadcast(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
