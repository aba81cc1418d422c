// Shows the picture of an input file (width, height, frame rate) and lets the user correct
// the aspect ratio it is displayed with, or go back to the one the file declares.
#pragma once

#include "CListener.h"
#include "afx.h"

class CEntryCombo;
class CVideoInfo;

class CVideoInfoController : public CListener {
public:
  CVideoInfoController() = default;
  CVideoInfoController(const CVideoInfoController&) = delete;
  CVideoInfoController& operator=(const CVideoInfoController&) = delete;
  ~CVideoInfoController() override = default;

  // A commit of the aspect-ratio combo's text enters it.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CStatic* width, CStatic* height, CStatic* frameRate, CEntryCombo* aspectRatio);
  void SetVideoInfo(CVideoInfo* info);

  CString GetFrameRateText(double rate) const;
  CString GetAspectRatioText(double ratio) const;
  void PopulateAspectRatioCombo();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectFrameRate();
  void ReflectAspectRatio();
  // On the combo's selection change.
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();
  // Back to the ratio the file declares.
  void ResetAspectRatio();
  void Refresh();

private:
  void EnterAspectRatioText(const char* text);

  CStatic* mWidth = nullptr;
  CStatic* mHeight = nullptr;
  CStatic* mFrameRate = nullptr;
  CEntryCombo* mAspectRatio = nullptr;
  CVideoInfo* mVideoInfo = nullptr;
};
