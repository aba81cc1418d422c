// The sound a conversion writes: the file type, and under it either the audio compressor
// settings or, for Windows Media, the audio-only profiles. It shows the video type it is
// given and owns nothing of it.
#pragma once

#include "CAudioCodecPanel.h"
#include "CFileTypeController.h"
#include "CListener.h"
#include "CPanel.h"
#include "CWindowsMediaPanel.h"

class CVideoType;

class CAudioOutputPanel : public CPanel, public CListener {
public:
  enum { kTemplate = 11030 };
  enum { kFileTypeId = 11092, kCodecAreaId = 11109 };

  explicit CAudioOutputPanel(CWnd* parent = nullptr);

  void SetVideoType(CVideoType* type);
  // Which page, and whether its compressor choice, the type's container calls for.
  void ReflectSplitterType();

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnFileType();
  DECLARE_MESSAGE_MAP()

private:
  CFileTypeController mFileTypeController;
  CVideoType* mVideoType = nullptr;
  CAudioCodecPanel mAudioPage;
  CWindowsMediaPanel mWindowsMediaPage;
  CStatic mCodecArea;
  CComboBox mFileType;
};
