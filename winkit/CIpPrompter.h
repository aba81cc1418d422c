// Asks for an IPv4 address, in dotted text.
#pragma once

#include "afx.h"

class CIpPrompter : public CDialog {
public:
  static const UINT kTemplate = 1021;

  explicit CIpPrompter(CWnd* parent = nullptr);

  // On OK the address becomes the one entered; otherwise it is left as it was.
  static bool Prompt(const char* prompt, CString& address);

  void SetPromptText(const char* text) { mPromptText = text; }
  void SetResponseAddress(const char* address) { mAddress = address; }
  CString& GetResponseAddress() { return mAddress; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CString mAddress;
  CIPAddressCtrl mAddressControl;
  CString mPromptText;
};
