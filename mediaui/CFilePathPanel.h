// A labelled file path with a browse button: the field stretches with the panel and the
// button keeps to its right edge.
#pragma once

#include "CEntryField.h"
#include "CFilePathController.h"
#include "CPanel.h"
#include "CWindowLocator.h"
#include "MediaKinds.h"
#include "afx.h"

class CPersistFile;

class CFilePathPanel : public CPanel {
public:
  // The single-line strip and, in the export dialog, the block with a multi-line field.
  enum { kTemplate = 11025, kExportTemplate = 11015 };
  enum { kLabel = 11009, kPathField = 11010, kBrowseButton = 11011 };

  // Open chooses an open prompt for the browse button, otherwise a save prompt.
  explicit CFilePathPanel(bool open = false, CWnd* parent = nullptr);
  ~CFilePathPanel() override = default;

  void SetFile(CPersistFile* file);
  void SetOpenFile(bool open);
  void SetIsDirectory(bool directory);
  void SetSplitterType(ESplitterType type);
  void SetMediaType(long type);
  void SetText(const char* text);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()

private:
  CFilePathController mController;
  CWindowLocator mLabelLocator;
  CWindowLocator mPathLocator;
  CWindowLocator mBrowseLocator;
  CButton mBrowse;
  CEntryField mPath;
  CStatic mLabel;
};
