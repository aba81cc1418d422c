// The Windows Media page: the format version and the system profile an export is written
// with. Its output picture controls stay hidden and unbound: the profile sets the picture.
#pragma once

#include "CVideoOutputPanel.h"
#include "CWindowsMediaController.h"

class CWmCodec;

class CWindowsMediaPanel : public CVideoOutputPanel {
public:
  enum {
    kVersionId = 11089,
    kProfileId = 11091,
  };
  // The profile list's drop-down is wider than the combo: profile names are long.
  static const UINT kProfileListWidth = 320;

  // Audio only lists the profiles without video, otherwise those with video.
  CWindowsMediaPanel(bool audioOnly, CWnd* parent);

  void SetWmCodec(CWmCodec* codec);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnVersion();
  afx_msg void OnProfile();
  DECLARE_MESSAGE_MAP()

private:
  CWindowsMediaController mWindowsMediaController;
  CComboBox mProfile;
  CComboBox mVersion;
};
