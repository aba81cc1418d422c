// Shows one media file in a video window with a playback bar under it, and checks that the
// file has the streams asked for: an accepted file's container, duration and formats go into
// the bound records, a refused file's path is emptied. In validate-only mode it keeps no
// graph between checks.
#pragma once

#include "CDirectShowWindow.h"
#include "CFilePlaybackAdministrator.h"
#include "CListener.h"
#include "CPanel.h"
#include "CPlayBackPanel.h"
#include "CWindowLocator.h"
#include "afx.h"

class CAudioInfo;
class CPersistFile;
class CVideoInfo;
class CVideoInput;
class CVideoOutput;

class CVideoPanel : public CPanel, public CListener {
public:
  enum { kTemplate = 11021 };
  enum { kVideoWindow = 11013, kPlaceholder = 11107 };
  // The streams a file must have.
  enum { kNeedVideo = 1, kNeedAudio = 2, kNeedBoth = 3 };

  explicit CVideoPanel(CWnd* parent = nullptr);
  ~CVideoPanel() override;

  void SetFile(CPersistFile* file);
  void SetVideoInput(CVideoInput* input);
  void SetVideoInfo(CVideoInfo* info);
  void SetAudioInfo(CAudioInfo* info);
  void SetVideoOutput(CVideoOutput* output);
  void SetDrawText(const char* text);
  void SetMediaType(long type) { mMediaType = type; }
  void SetValidateOnly(bool validateOnly) { mValidateOnly = validateOnly; }

  bool Activate();
  void Deactivate();
  void RefreshFile();
  void RefreshVideo();
  void PlaceVideo();

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  bool HasRequiredStreams();
  void CopyMediaInformation();
  void ResetMediaInformation();
  bool PathIsEmpty() const;
  // Stops listening to the record held, holds the new one and listens to it.
  template <class Record> void Swap(Record*& held, Record* record);

  CPlayBackPanel mPlayBack;
  CWindowLocator mPlayBackLocator;
  CFileAdjustedPlaybackAdministrator mAdministrator;
  CString mDrawText;
  CPersistFile* mFile = nullptr;
  CVideoInput* mVideoInput = nullptr;
  CVideoInfo* mVideoInfo = nullptr;
  CAudioInfo* mAudioInfo = nullptr;
  CVideoOutput* mVideoOutput = nullptr;
  long mMediaType = kNeedVideo;
  bool mValidateOnly = false;
  CStatic mPlaceholder;
  CDirectShowWindow mVideoWindow;
};
