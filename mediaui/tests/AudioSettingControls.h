// The audio controls of a writer settings page, on a host, handed to a setting controller.
#pragma once

#include "CAudioSettingController.h"
#include "ControlHost.h"

// Bundles the labels, combo boxes and radio buttons a setting controller works on, adds them to a
// host window and then hands their addresses to the controller. The struct owns the controls, so
// it must outlive the controller's use of them.
struct SAudioSettingControls {
  void Place(CControlHost& host, CAudioSettingController& controller)
  {
    for (CStatic* label : {&containerLabel, &audioTypeLabel, &sampleRateLabel, &bitsLabel, &bitrateLabel})
      host.Add(*label);
    for (CComboBox* combo : {&container, &audioType, &sampleRate, &bits, &bitrate})
      host.Add(*combo, false);
    // Plain radio buttons do not check themselves on a click; the check mark has to be set by
    // code.
    host.Add(stereo, BS_RADIOBUTTON);
    host.Add(mono, BS_RADIOBUTTON);
    controller.SetSplitterTypeControls(&containerLabel, &container);
    controller.SetAudioTypeControls(&audioTypeLabel, &audioType);
    controller.SetSampleRateControls(&sampleRateLabel, &sampleRate);
    controller.SetBitsPerSampleControls(&bitsLabel, &bits);
    controller.SetAudioBitrateControls(&bitrateLabel, &bitrate);
    controller.SetChannelCountControls(&stereo, &mono);
  }

  CStatic containerLabel, audioTypeLabel, sampleRateLabel, bitsLabel, bitrateLabel;
  CComboBox container, audioType, sampleRate, bits, bitrate;
  CButton stereo, mono;
};
