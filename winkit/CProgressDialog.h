// The modeless progress box of long operations: every 100 ms it shows the polled action's
// text and fraction, and a second line with its child action's. Cancel broadcasts 665034
// and stops polling; the owner ends the box.
#pragma once

#include "CBroadcaster.h"
#include "CListener.h"
#include "CProgressAction.h"
#include "CTimer.h"
#include "afx.h"

class CProgressDialog : public CDialog, public CBroadcaster, public CListener {
public:
  enum {
    kTemplateId = 1022,
    kProgressText = 1013,
    kProgressBar = 1014,
    kDetailText = 1015,
    kDetailBar = 1016,
    kProgressCancelled = 665034
  };

  explicit CProgressDialog(CWnd* parent);

  // Must be set before Start and stay valid while the box polls.
  void SetAction(CProgressAction* action) { mAction = action; }
  void Start();
  void End();
  void UpdateProgress();
  bool ListenToMessage(long message, const void* p, const void* q) override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  CTimer mTimer;
  CProgressAction* mAction = nullptr;
  CProgressCtrl mDetailBar;
  CStatic mDetailText;
  CProgressCtrl mProgressBar;
  CStatic mProgressText;
};
