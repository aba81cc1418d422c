// The application's About box: product name, the program's version, and every library of
// the application directory with its version; "More..." opens the maker's web page.
#pragma once

#include "afx.h"

class CAboutDialog : public CDialog {
public:
  static const UINT kTemplate = 1024;
  // The address "More..." opens while settings.ini names none.
  static const char* const kDefaultWebPage;

  explicit CAboutDialog(CWnd* parent = nullptr);

  static void About(const char* product);

  void SetTitle(const char* title) { mTitle = title; }
  void SetProduct(const char* product) { mProduct = product; }
  void SetVersion(const char* version) { mVersion = version; }
  void ReadSelfVersion();
  void ReadComponentsVersions();

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnButtonMore();
  DECLARE_MESSAGE_MAP()

private:
  CString mTitle;
  CListCtrl mComponents;
  CString mProduct;
  CString mVersion;
};
