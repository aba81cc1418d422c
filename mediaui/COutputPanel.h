// What a conversion writes: the file type, and under it a "Video" and an "Audio" tab for
// AVI or the Windows Media page in their place. It shows the video type it is given and owns
// nothing of it.
#pragma once

#include "CAudioCodecPanel.h"
#include "CFileTypeController.h"
#include "CListener.h"
#include "CPanel.h"
#include "CVideoCodecPanel.h"
#include "CWindowsMediaPanel.h"

class CVideoType;

class COutputPanel : public CPanel, public CListener {
public:
  enum { kTemplate = 11019 };
  enum { kFileTypeId = 11092, kTabId = 11093 };

  explicit COutputPanel(CWnd* parent = nullptr);

  void SetVideoType(CVideoType* type);
  // The tabs with the selected tab's page for AVI, the Windows Media page for Windows Media.
  void DisplayWindow();

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnFileType();
  afx_msg void OnSelchangeTab(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

private:
  // The tab control reaches from its top to the panel's bottom right; the Windows Media
  // page takes its place.
  void FitPages();

  CVideoType* mVideoType = nullptr;
  CFileTypeController mFileTypeController;
  CVideoCodecPanel mVideoPage;
  CAudioCodecPanel mAudioPage;
  CWindowsMediaPanel mWindowsMediaPage;
  CTabCtrl mTab;
  CComboBox mFileType;
};
