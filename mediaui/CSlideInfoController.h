// Shows the selected slide's picture, letterboxed or pillarboxed in the frame the picture
// window had when the controls were set, and ties the aspect-ratio combo to the slide.
#pragma once

#include "CListener.h"
#include "afx.h"

class CBitmapWindow;
class CEntryCombo;
class CPersistFile;
class CSlideInfo;

class CSlideInfoController : public CListener {
public:
  CSlideInfoController() = default;
  ~CSlideInfoController() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CBitmapWindow* picture, CEntryCombo* aspectRatio);
  void SetSlideInfo(CSlideInfo* slide);
  void SetImageFile(CPersistFile* file);

  void CalculateImageRect(CRect& rect);
  CString GetAspectRatioText(double ratio);
  void PopulateAspectRatioCombo();
  void ReflectAspectRatio();
  // Without a slide the picture window is emptied.
  void ReflectImage();
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();
  void Refresh();

private:
  void EnterAspectRatioText(const CString& text);

  CSlideInfo* mSlideInfo = nullptr;
  CPersistFile* mImageFile = nullptr;
  CBitmapWindow* mPictureWindow = nullptr;
  CEntryCombo* mAspectRatioCombo = nullptr;
  CRect mFrameRect;
};
