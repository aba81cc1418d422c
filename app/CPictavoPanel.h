// The main window's content: the slide show document with the slide list, the selected
// slide's settings and the sound track, and the export of the show to AVI or Windows Media
// Video with its dialog, overwrite question and progress box. While an export runs, the
// commands that would change the show or start another export are refused.
#pragma once

#include "CBitmapFileListControl.h"
#include "CDirectShowWindow.h"
#include "CFilePathPanel.h"
#include "CListener.h"
#include "CProgressDialog.h"
#include "CSlideInfoPanel.h"
#include "CSlideShow.h"
#include "CSlideShowMonitor.h"
#include "CSlideShowVideoWriterAdministrator.h"
#include "CTopPanel.h"
#include "CVideoPanel.h"
#include "CWindowLocator.h"
#include "CWindowsMediaSystem.h"
#include "CWmVideoWriterMonitor.h"
#include "StDirectShow.h"

class CPictavoPanel : public CTopPanel, public CListener {
public:
  enum { kTemplate = 130 };
  enum {
    kSlideList = 1000,
    kSlideInfoPlace = 1001,
    kAudioPlace = 1002,
    kExportButton = 1004,
    kPreviewButton = 1005,
    kVideoWindow = 1006
  };

  CPictavoPanel();
  CPictavoPanel(const CPictavoPanel&) = delete;
  CPictavoPanel& operator=(const CPictavoPanel&) = delete;
  ~CPictavoPanel() override = default;

  CPersistObject* GetObjectA() override { return &mShow; }
  void Refresh() override;
  bool ListenToMessage(long message, const void* p, const void* q) override;

  CSlideShowVideoWriterAdministrator& GetWriter() { return mWriter; }
  CProgressDialog& GetProgressDialog() { return mProgress; }
  bool IsExporting() const { return mExporting; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnPreview() {}
  afx_msg void OnSlideAdd();
  afx_msg void OnSlideRemove();
  afx_msg void OnSlideMoveUp();
  afx_msg void OnSlideMoveDown();
  afx_msg void OnPanelFileNew();
  afx_msg void OnPanelFileOpen();
  afx_msg void OnExportAvi();
  afx_msg void OnExportWindowsMedia();
  // The maker's page, from the application's settings.
  afx_msg void OnWebPage();
  // Enabled unless an export runs.
  afx_msg void OnUpdateWhileIdle(CCmdUI* command);
  DECLARE_MESSAGE_MAP()

private:
  void Detach();
  // The export command: container kind 1 is AVI, 4 Windows Media.
  void Export(ESplitterType container);
  void StartExport();
  void SetExporting(bool exporting);
  // Stops and releases the graph and ends the progress box; a cancelled run's partial file
  // is removed (a run stopped on an error had its file removed by the writer).
  void EndExport(bool cancelled);
  void ReportFailedExport();

  StDirectShow mDirectShow;
  CWindowsMediaSystem mWindowsMedia;
  CSlideShow mShow;
  CSlideInfoPanel mSlideInfoPanel;
  CFilePathPanel mAudioPanel;
  CVideoPanel mPreviewPanel;
  CSlideShowMonitor mShowMonitor;
  CWmVideoWriterMonitor mWriterMonitor;
  CSlideShowVideoWriterAdministrator mWriter;
  CProgressDialog mProgress;
  CWindowLocator mListLocator;
  CWindowLocator mSlideInfoLocator;
  CWindowLocator mAudioLocator;
  CWindowLocator mPreviewLocator;
  CWindowLocator mExportLocator;
  CDirectShowWindow mVideoWindow;
  CButton mExport;
  CButton mPreview;
  CStatic mSlideInfoPlace;
  CStatic mAudioPlace;
  CBitmapFileListControl mSlideList;
  bool mExporting = false;
};
