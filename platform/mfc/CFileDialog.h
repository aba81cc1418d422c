// The common file boxes as a framework dialog. The filter is pairs of "description|pattern|",
// ended by "|"; several files come back through GetStartPosition and GetNextPathName.
#pragma once

#include "CDialog.h"

#include <vector>

typedef void* POSITION;

class CFileDialog : public CDialog {
public:
  CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  OPENFILENAME m_ofn{};

private:
  BOOL mOpen;
  CString mFilter;
  CString mDefaultExtension;
  // Large enough for any selection a user makes; the layer reports a smaller one as an error.
  std::vector<char> mFile;
  std::vector<CString> mChosen;
};
