// Binds the two columns of a video conversion page to a video converter setting: the input
// file as it is (container, size, frame rate, aspect ratio) and the output as it shall be. Its
// combo boxes show and take their values through their window text.
#pragma once

#include "CListener.h"
#include "afx.h"

class CConversionVideoFile;
class CEntryField;
class CVideoConverterSetting;

class CVideoConverterController : public CListener {
public:
  CVideoConverterController() = default;
  CVideoConverterController(const CVideoConverterController&) = delete;
  CVideoConverterController& operator=(const CVideoConverterController&) = delete;
  ~CVideoConverterController() override = default;

  // A commit of one of the size fields enters it.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void SetSplitterTypeControls(CComboBox* input, CComboBox* output);
  void SetFrameRateControls(CComboBox* input, CComboBox* output);
  void SetAspectRatioControls(CComboBox* input, CComboBox* output);
  void SetSizeControls(CEntryField* inputWidth, CEntryField* inputHeight, CEntryField* outputWidth,
                       CEntryField* outputHeight);
  void SetSetting(CVideoConverterSetting* setting);

  CConversionVideoFile* GetVideoFile() const;
  CString GetFrameRateText(double rate) const;
  CString GetAspectRatioText(double ratio) const;

  void PopulateInputSplitterType();
  void PopulateInputFrameRate();
  void PopulateInputAspectRatio();
  void PopulateOutputSplitterType();
  void PopulateOutputFrameRate();
  void PopulateOutputAspectRatio();

  void ReflectInputSplitterType();
  void ReflectInputWidth();
  void ReflectInputHeight();
  void ReflectInputFrameRate();
  void ReflectInputAspectRatio();
  void ReflectOutputSplitterType();
  void ReflectOutputWidth();
  void ReflectOutputHeight();
  void ReflectOutputFrameRate();
  void ReflectOutputAspectRatio();

  // The combo ones on a selection or text change of their combo.
  void EnterInputSplitterType();
  void EnterInputWidth();
  void EnterInputHeight();
  void EnterInputFrameRate();
  void EnterInputAspectRatio();
  void EnterOutputSplitterType();
  void EnterOutputWidth();
  void EnterOutputHeight();
  void EnterOutputFrameRate();
  void EnterOutputAspectRatio();

private:
  void Listen(bool listen);
  // Shows the value's text, unless the user is entering that very value: text typed into
  // the combo is not rewritten under the cursor.
  void ShowValue(CComboBox& combo, double value, double (*read)(const char*), const CString& text) const;

  bool mEntering = false;

  // Listened to together with its input file.
  CVideoConverterSetting* mSetting = nullptr;
  CComboBox* mInputSplitterType = nullptr;
  CComboBox* mOutputSplitterType = nullptr;
  CEntryField* mInputWidth = nullptr;
  CEntryField* mOutputWidth = nullptr;
  CEntryField* mInputHeight = nullptr;
  CEntryField* mOutputHeight = nullptr;
  CComboBox* mInputFrameRate = nullptr;
  CComboBox* mOutputFrameRate = nullptr;
  CComboBox* mInputAspectRatio = nullptr;
  CComboBox* mOutputAspectRatio = nullptr;
};
