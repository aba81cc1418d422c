// The selected slide's picture and aspect ratio, and the show's slide duration: manual, typed
// or chosen, or spread automatically over the sound track.
#pragma once

#include "CBitmapWindow.h"
#include "CEntryCombo.h"
#include "CPanel.h"
#include "CSlideInfoController.h"
#include "CSlideShowController.h"
#include "afx.h"

class CSlideInfo;
class CSlideShow;

class CSlideInfoPanel : public CPanel {
public:
  enum { kTemplate = 11031 };
  enum {
    kAspectRatioCombo = 11085,
    kPicture = 11111,
    kDurationGroup = 11112,
    kDurationCombo = 11113,
    kManualRadio = 11114,
    kAutomaticRadio = 11115
  };

  explicit CSlideInfoPanel(CWnd* parent = nullptr);
  ~CSlideInfoPanel() override = default;

  // Null clears the picture and disables the aspect ratio.
  void SetSlideInfo(CSlideInfo* slide);
  void SetSlideShow(CSlideShow* show);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelchangeAspectRatio();
  afx_msg void OnSelchangeDuration();
  afx_msg void OnManualDuration();
  afx_msg void OnAutomaticDuration();
  DECLARE_MESSAGE_MAP()

private:
  CSlideInfoController mSlideInfoController;
  CSlideShowController mSlideShowController;
  CButton mAutomatic;
  CButton mManual;
  CEntryCombo mDuration;
  CEntryCombo mAspectRatio;
  CBitmapWindow mPicture;
};
