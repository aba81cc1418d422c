// Asks for a line of text.
#pragma once

#include "afx.h"

class CPrompter : public CDialog {
public:
  static const UINT kTemplate = 1000;

  explicit CPrompter(CWnd* parent = nullptr);

  // On OK the response becomes the edited text; on Cancel it is left as it was.
  static bool Prompt(const char* prompt, CString& response);

  void SetPromptText(const char* text) { mPromptText = text; }
  void SetResponseText(const char* text) { mResponseText = text; }
  CString& GetResponseText() { return mResponseText; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  CEdit mEdit;
  CString mPromptText;
  CString mResponseText;
};
