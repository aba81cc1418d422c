// Asks for one choice out of a list. The choices are shown by the first box that opens.
#pragma once

#include "CPointerList.h"
#include "afx.h"

class CSelector : public CDialog {
public:
  static const UINT kTemplate = 1001;

  explicit CSelector(CWnd* parent = nullptr);
  ~CSelector() override;

  void SetTitle(const char* title) { mTitle = title; }
  void SetPromptText(const char* text) { mPromptText = text; }
  // With `selected` the choice is the one selected when the box opens.
  void AddSelection(const char* text, bool selected);
  // True when the box ended with OK.
  bool Prompt();
  // False when no choice is selected; otherwise the selected one becomes the response.
  bool RetrieveResponseText();
  CString& GetResponseText() { return mResponseText; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDblclkListSelect();
  DECLARE_MESSAGE_MAP()

private:
  void DeletePending();

  CString mTitle;
  CPointerList mPending;
  CString mResponseText;
  CListBox mList;
  CString mPromptText;
};
