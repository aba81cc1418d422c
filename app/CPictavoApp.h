// The application object: checks the media platform, opens the main window and hands it
// the document named on the command line.
#pragma once

#include "afx.h"

#include <string>

class CPictavoApp : public CWinApp {
public:
  CPictavoApp() = default;

  BOOL InitInstance() override;

  // The command-line tail as a document path: without the quotes around it.
  static std::string DocumentPathFromCommandLine(const char* commandLine);

protected:
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};
