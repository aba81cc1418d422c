// A Yes/No question with "Apply to All": once ticked, the answer given then is returned for
// every later question without asking, until Reset.
#pragma once

#include "afx.h"

class CRepeatPrompter : public CDialog {
public:
  static const UINT kTemplate = 1027;

  explicit CRepeatPrompter(CWnd* parent = nullptr);

  void Reset();
  // True for Yes. Closing the box any other way is No and leaves "Apply to All" as it was.
  bool Prompt(const char* question);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnYes();
  afx_msg void OnNo();
  DECLARE_MESSAGE_MAP()

private:
  bool mAnswer = false;
  int mApplyToAll = 0;
  CString mQuestion;
};
