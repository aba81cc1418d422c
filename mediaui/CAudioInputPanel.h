// What is known of an input file's sound: sample rate, channels and resolution, shown only.
#pragma once

#include "CAudioInfoController.h"
#include "CPanel.h"

class CAudioInfo;

class CAudioInputPanel : public CPanel {
public:
  enum { kTemplate = 11016 };
  enum { kStereoId = 11007, kMonoId = 11008, kSampleRateId = 11077, kBitsPerSampleId = 11078 };

  explicit CAudioInputPanel(CWnd* parent = nullptr);

  void SetAudioInfo(CAudioInfo* info);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  CAudioInfoController mAudioInfoController;
  CButton mMono;
  CButton mStereo;
  CStatic mBitsPerSample;
  CStatic mSampleRate;
};
