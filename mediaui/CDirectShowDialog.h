// A base for dialogs that build graphs: COM stays initialised while the dialog object lives.
#pragma once

#include "StDirectShow.h"
#include "afx.h"

class CDirectShowDialog : public CDialog {
public:
  CDirectShowDialog(UINT templateId, CWnd* parent);
  ~CDirectShowDialog() override = default;

private:
  StDirectShow mDirectShow;
};
