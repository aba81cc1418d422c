// Ties the output size, frame rate, aspect ratio, scaling and time-code controls to a video
// output. The frame-rate and aspect-ratio combos store what is typed at every keystroke;
// while the user types, a reflection of the same value leaves the typed text alone, and the
// text is put in its shown form when the combo commits (Enter, or the focus leaving it).
#pragma once

#include "CListener.h"
#include "afx.h"

class CEntryCombo;
class CEntryField;
class CVideoOutput;

class CVideoOutputController : public CListener {
public:
  CVideoOutputController() = default;
  ~CVideoOutputController() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetControls(CButton* keepSize, CEntryField* width, CEntryField* height, CButton* keepFrameRate,
                   CEntryCombo* frameRate, CEntryCombo* aspectRatio, CEntryCombo* scaling, CButton* regulateTimecode);
  void SetStatics(CStatic* widthLabel, CStatic* heightLabel, CStatic* frameRateLabel);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetVideoOutput(CVideoOutput* output);

  CString GetFrameRateText(double rate);
  CString GetAspectRatioText(double ratio);
  void PopulateFrameRateCombo();
  void PopulateAspectRatioCombo();
  void PopulateScalingCombo();
  void ReflectKeepSize();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectKeepFrameRate();
  void ReflectFrameRate();
  void ReflectAspectRatio();
  void ReflectScaling();
  void ReflectRegulateTimecode();
  void EnterKeepSize();
  // A number outside 0 to 65535 is refused: the field shows the output's value again.
  void EnterWidth();
  void EnterHeight();
  void EnterKeepFrameRate();
  void EnterFrameRate();
  void EnterFrameRateByEditing();
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();
  void EnterScaling();
  void EnterScalingByEditing();
  void EnterRegulateTimecode();
  void Refresh();

private:
  void EnterFrameRateText(const CString& text);
  void EnterAspectRatioText(const CString& text);
  void EnterScalingText(const CString& text);

  CButton* mKeepSizeCheck = nullptr;
  CEntryField* mWidthField = nullptr;
  CEntryField* mHeightField = nullptr;
  CButton* mKeepFrameRateCheck = nullptr;
  CEntryCombo* mFrameRateCombo = nullptr;
  CEntryCombo* mAspectRatioCombo = nullptr;
  CEntryCombo* mScalingCombo = nullptr;
  CButton* mRegulateTimecodeCheck = nullptr;
  CStatic* mWidthLabel = nullptr;
  CStatic* mHeightLabel = nullptr;
  CStatic* mFrameRateLabel = nullptr;
  CVideoOutput* mVideoOutput = nullptr;
  // Set while a keystroke's text is being stored.
  bool mTyping = false;
};
