/*
 * Moves values both ways between two columns of controls and a setting with its input file. An
 * Enter method reads a control and offers the value to a setter; when it is not taken, the
 * matching Reflect method puts the stored value back. Changes in the records arrive in Respond and
 * end in the same Reflect methods. The controls have to be handed over before SetSetting, which
 * fills and shows them. While a rate or ratio is being entered, mEntering lets ShowValue leave
 * matching text alone.
 */
#include "CVideoConverterController.h"

#include "CEntryField.h"
#include "CVideoConverterSetting.h"
#include "UComboUtils.h"
#include "UMediaTexts.h"
#include "UMonitorUtils.h"

namespace {

// What the user chooses from; either column reads back every one of them.
const SComboChoice kInputChoices[] = {
    {kSplitterAvi, "Avi"}, {kSplitterMpeg1, "Mpeg"}, {kSplitterWindowsMedia, "Wmv"}, {kSplitterQuickTime, "QuickTime"}};
// StoreContainer reads both combos through kInputChoices, so a container added here has to be in
// that table as well.
const SComboChoice kOutputChoices[] = {
    {kSplitterAvi, "Avi"}, {kSplitterWindowsMedia, "Wmv"}, {kSplitterQuickTime, "QuickTime"}};

// The texts a stored container is looked up by, ignoring case: MPEG has none of the choices.
const SComboChoice kInputLookups[] = {{kSplitterAvi, "AVI"},
                                      {kSplitterMpeg1, "MPEG-1"},
                                      {kSplitterMpeg2, "MPEG-2"},
                                      {kSplitterWindowsMedia, "WMV"},
                                      {kSplitterQuickTime, "QuickTime"}};
// The MPEG types have no row here, so for them ShowContainer leaves the output combo without a
// selection.
const SComboChoice kOutputLookups[] = {
    {kSplitterAvi, "AVI"}, {kSplitterWindowsMedia, "WMV"}, {kSplitterQuickTime, "QuickTime"}};

// The table is taken by reference so that its length is deduced; the input table has five rows,
// the output one three. A type without a row clears the selection, so the container shown before
// does not linger.
template <size_t N>
void ShowContainer(CComboBox& combo, const SComboChoice (&lookups)[N], ESplitterType type)
{
  const char* text = UComboUtils::TextOf(lookups, type);
  if (text)
    UComboUtils::SelectExact(combo, text);
  else
    combo.SetCurSel(-1);
}

// False when the text is no side or the record keeps its value.
template <class TRecord>
bool StoreSize(const CEntryField& field, TRecord& record, bool (TRecord::*set)(unsigned short))
{
  unsigned short size = 0;
  // The setter runs only once the text has been read, so the initial 0 is not stored for a bad
  // entry.
  return UMediaTexts::GetSize(UComboUtils::GetText(field), size) && (record.*set)(size);
}

template <class TRecord>
bool StoreContainer(const CComboBox& combo, TRecord& record)
{
  int type = kSplitterNone;
  // ValueOf fills an int, hence the cast once a row has matched. "Wmv" gives
  // kSplitterWindowsMedia; a text outside the table returns false and the setter is not called.
  return UComboUtils::ValueOf(kInputChoices, UComboUtils::GetText(combo), type) &&
         record.SetSplitterType(static_cast<ESplitterType>(type));
}

// Marks an entry from a combo for as long as its setter and the reflections it causes run.
class StEntering {
public:
  // The destructor clears the flag rather than restoring its earlier value, so two of these must
  // not be nested on one flag.
  explicit StEntering(bool& entering) : mEntering(entering) { mEntering = true; }
  StEntering(const StEntering&) = delete;
  StEntering& operator=(const StEntering&) = delete;
  ~StEntering() { mEntering = false; }

private:
  bool& mEntering;
};

}  // namespace

bool CVideoConverterController::ListenToMessage(long message, const void* p, const void* q)
{
  if (message != CEntryField::kEntryCommitted)
    return CListener::ListenToMessage(message, p, q);
  // p is the committed field, told apart by its address.
  if (p == mInputWidth)
    EnterInputWidth();
  else if (p == mInputHeight)
    EnterInputHeight();
  else if (p == mOutputWidth)
    EnterOutputWidth();
  else if (p == mOutputHeight)
    EnterOutputHeight();
  // A commit counts as handled even when p is none of the four fields.
  return true;
}

bool CVideoConverterController::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  // The message alone picks the column; the broadcaster is not looked at. This works because the
  // input file and the setting use different ids for width, height and frame rate.
  switch (what) {
  case CConversionVideoFile::kWidthChanged:
    ReflectInputWidth();
    return true;
  case CConversionVideoFile::kHeightChanged:
    ReflectInputHeight();
    return true;
  case CConversionVideoFile::kFrameRateChanged:
    ReflectInputFrameRate();
    return true;
  case CConversionVideoFile::kInputAspectRatioChanged:
    ReflectInputAspectRatio();
    return true;
  case CConversionVideoFile::kOutputAspectRatioChanged:
    ReflectOutputAspectRatio();
    return true;
  case CVideoWriterSetting::kWidthChanged:
    ReflectOutputWidth();
    return true;
  case CVideoWriterSetting::kHeightChanged:
    ReflectOutputHeight();
    return true;
  case CVideoWriterSetting::kFrameRateChanged:
    ReflectOutputFrameRate();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CVideoConverterController::SetSplitterTypeControls(CComboBox* input, CComboBox* output)
{
  // Combos are only remembered, not listened to: their changes come in through the Enter methods,
  // called from outside.
  mInputSplitterType = input;
  mOutputSplitterType = output;
}

void CVideoConverterController::SetFrameRateControls(CComboBox* input, CComboBox* output)
{
  mInputFrameRate = input;
  mOutputFrameRate = output;
}

void CVideoConverterController::SetAspectRatioControls(CComboBox* input, CComboBox* output)
{
  mInputAspectRatio = input;
  mOutputAspectRatio = output;
}

void CVideoConverterController::SetSizeControls(CEntryField* inputWidth, CEntryField* inputHeight,
                                                CEntryField* outputWidth, CEntryField* outputHeight)
{
  // The size fields, unlike the combos, are listened to, because their commits arrive in
  // ListenToMessage.
  UMonitorUtils::Bind(this, mInputWidth, inputWidth);
  UMonitorUtils::Bind(this, mInputHeight, inputHeight);
  UMonitorUtils::Bind(this, mOutputWidth, outputWidth);
  UMonitorUtils::Bind(this, mOutputHeight, outputHeight);
}

void CVideoConverterController::SetSetting(CVideoConverterSetting* setting)
{
  // A setting already bound is neither joined a second time nor shown again.
  if (setting == mSetting)
    return;
  // Listen works on mSetting, so the old setting has to be left before the pointer changes and the
  // new one joined after it.
  Listen(false);
  mSetting = setting;
  Listen(true);
  // Lists come before values, since ShowContainer can select only an entry that is already in its
  // combo.
  PopulateInputSplitterType();
  PopulateInputFrameRate();
  PopulateInputAspectRatio();
  PopulateOutputSplitterType();
  PopulateOutputFrameRate();
  PopulateOutputAspectRatio();
  ReflectInputSplitterType();
  ReflectInputWidth();
  ReflectInputHeight();
  ReflectInputFrameRate();
  ReflectInputAspectRatio();
  ReflectOutputSplitterType();
  ReflectOutputWidth();
  ReflectOutputHeight();
  ReflectOutputFrameRate();
  ReflectOutputAspectRatio();
}

void CVideoConverterController::Listen(bool listen)
{
  // Null on the first binding and when the setting is being taken away.
  if (!mSetting)
    return;
  if (listen) {
    // The input file broadcasts on its own; without the second call, changes to the input column
    // and to both aspect ratios would go unnoticed.
    mSetting->AddListener(this);
    mSetting->GetInputFile().AddListener(this);
  } else {
    mSetting->RemoveListener(this);
    mSetting->GetInputFile().RemoveListener(this);
  }
}

void CVideoConverterController::ShowValue(CComboBox& combo, double value, double (*read)(const char*),
                                          const CString& text) const
{
  // If the reader takes "25." as 25 and 25 was stored, the typed text stays; had the setter stored
  // another value, the texts would differ in meaning and the combo would be rewritten. One flag
  // serves four combos, but each is compared by its own text.
  if (mEntering && read(UComboUtils::GetText(combo)) == value)
    return;
  combo.SetWindowText(text);
}

CConversionVideoFile* CVideoConverterController::GetVideoFile() const
{
  // The file is part of what the setting hands out by reference, so callers that have checked
  // mSetting need no null check here.
  return mSetting ? &mSetting->GetInputFile() : nullptr;
}

CString CVideoConverterController::GetFrameRateText(double rate) const
{
  return UMediaTexts::GetFrameRateText(rate);
}

CString CVideoConverterController::GetAspectRatioText(double ratio) const
{
  return UMediaTexts::GetAspectRatioText(ratio);
}

void CVideoConverterController::PopulateInputSplitterType()
{
  UComboUtils::Fill(mInputSplitterType, kInputChoices);
}

void CVideoConverterController::PopulateInputFrameRate()
{
  UMediaTexts::FillFrameRates(mInputFrameRate);
}

void CVideoConverterController::PopulateInputAspectRatio()
{
  UMediaTexts::FillAspectRatios(mInputAspectRatio);
}

void CVideoConverterController::PopulateOutputSplitterType()
{
  UComboUtils::Fill(mOutputSplitterType, kOutputChoices);
}

void CVideoConverterController::PopulateOutputFrameRate()
{
  UMediaTexts::FillFrameRates(mOutputFrameRate);
}

void CVideoConverterController::PopulateOutputAspectRatio()
{
  UMediaTexts::FillAspectRatios(mOutputAspectRatio);
}

void CVideoConverterController::ReflectInputSplitterType()
{
  // The lookup texts differ from the listed ones in case, "AVI" against "Avi", so SelectExact has
  // to ignore case.
  if (mSetting && mInputSplitterType)
    ShowContainer(*mInputSplitterType, kInputLookups, GetVideoFile()->GetSplitterType());
}

void CVideoConverterController::ReflectInputWidth()
{
  if (mSetting && mInputWidth)
    mInputWidth->SetWindowText(UMediaTexts::GetSizeText(GetVideoFile()->GetWidth()));
}

void CVideoConverterController::ReflectInputHeight()
{
  if (mSetting && mInputHeight)
    mInputHeight->SetWindowText(UMediaTexts::GetSizeText(GetVideoFile()->GetHeight()));
}

void CVideoConverterController::ReflectInputFrameRate()
{
  if (mSetting && mInputFrameRate) {
    double rate = GetVideoFile()->GetFrameRate();
    // The reader has to be the one EnterInputFrameRate parses with, or ShowValue could not
    // recognise the value being typed.
    ShowValue(*mInputFrameRate, rate, UMediaTexts::GetFrameRate, GetFrameRateText(rate));
  }
}

void CVideoConverterController::ReflectInputAspectRatio()
{
  if (mSetting && mInputAspectRatio) {
    double ratio = GetVideoFile()->GetInputAspectRatio();
    ShowValue(*mInputAspectRatio, ratio, UMediaTexts::GetAspectRatio, GetAspectRatioText(ratio));
  }
}

void CVideoConverterController::ReflectOutputSplitterType()
{
  if (mSetting && mOutputSplitterType)
    ShowContainer(*mOutputSplitterType, kOutputLookups, mSetting->GetSplitterType());
}

void CVideoConverterController::ReflectOutputWidth()
{
  if (mSetting && mOutputWidth)
    mOutputWidth->SetWindowText(UMediaTexts::GetSizeText(mSetting->GetWidth()));
}

void CVideoConverterController::ReflectOutputHeight()
{
  if (mSetting && mOutputHeight)
    mOutputHeight->SetWindowText(UMediaTexts::GetSizeText(mSetting->GetHeight()));
}

void CVideoConverterController::ReflectOutputFrameRate()
{
  if (mSetting && mOutputFrameRate) {
    double rate = mSetting->GetFrameRate();
    ShowValue(*mOutputFrameRate, rate, UMediaTexts::GetFrameRate, GetFrameRateText(rate));
  }
}

void CVideoConverterController::ReflectOutputAspectRatio()
{
  if (mSetting && mOutputAspectRatio) {
    // Both aspect ratios are kept by the input file, so the output one is not read from the
    // setting either.
    double ratio = GetVideoFile()->GetOutputAspectRatio();
    ShowValue(*mOutputAspectRatio, ratio, UMediaTexts::GetAspectRatio, GetAspectRatioText(ratio));
  }
}

void CVideoConverterController::EnterInputSplitterType()
{
  // Respond has no case for the container, so after a successful store the combo simply keeps the
  // chosen text.
  if (mSetting && mInputSplitterType && !StoreContainer(*mInputSplitterType, *GetVideoFile()))
    ReflectInputSplitterType();
}

void CVideoConverterController::EnterInputWidth()
{
  // Any text that does not end up stored is replaced by the width the file still has.
  if (mSetting && mInputWidth && !StoreSize(*mInputWidth, *GetVideoFile(), &CConversionVideoFile::SetWidth))
    ReflectInputWidth();
}

void CVideoConverterController::EnterInputHeight()
{
  if (mSetting && mInputHeight && !StoreSize(*mInputHeight, *GetVideoFile(), &CConversionVideoFile::SetHeight))
    ReflectInputHeight();
}

void CVideoConverterController::EnterInputFrameRate()
{
  if (!mSetting || !mInputFrameRate)
    return;
  // Set before the setter is called, because the change it announces can reach
  // ReflectInputFrameRate before the setter returns.
  StEntering entering(mEntering);
  // The parsed rate is passed on as it is and the setter decides on it. After a refusal ShowValue
  // still keeps a text that already reads as the stored rate.
  if (!GetVideoFile()->SetFrameRate(UMediaTexts::GetFrameRate(UComboUtils::GetText(*mInputFrameRate))))
    ReflectInputFrameRate();
}

void CVideoConverterController::EnterInputAspectRatio()
{
  if (!mSetting || !mInputAspectRatio)
    return;
  StEntering entering(mEntering);
  // Works like the frame rate entry, with the reader ReflectInputAspectRatio compares by.
  if (!GetVideoFile()->SetInputAspectRatio(UMediaTexts::GetAspectRatio(UComboUtils::GetText(*mInputAspectRatio))))
    ReflectInputAspectRatio();
}

void CVideoConverterController::EnterOutputSplitterType()
{
  // Here the setting itself is the record, while the input column stores into its file.
  if (mSetting && mOutputSplitterType && !StoreContainer(*mOutputSplitterType, *mSetting))
    ReflectOutputSplitterType();
}

void CVideoConverterController::EnterOutputWidth()
{
  // The template argument is spelled out because the record and the setter would otherwise deduce
  // two classes, CVideoConverterSetting and its base CVideoWriterSetting.
  if (mSetting && mOutputWidth && !StoreSize<CVideoWriterSetting>(*mOutputWidth, *mSetting, &CVideoWriterSetting::SetWidth))
    ReflectOutputWidth();
}

void CVideoConverterController::EnterOutputHeight()
{
  if (mSetting && mOutputHeight &&
      !StoreSize<CVideoWriterSetting>(*mOutputHeight, *mSetting, &CVideoWriterSetting::SetHeight))
    ReflectOutputHeight();
}

void CVideoConverterController::EnterOutputFrameRate()
{
  if (!mSetting || !mOutputFrameRate)
    return;
  StEntering entering(mEntering);
  // The output rate goes to the setting, so its change comes back as
  // CVideoWriterSetting::kFrameRateChanged.
  if (!mSetting->SetFrameRate(UMediaTexts::GetFrameRate(UComboUtils::GetText(*mOutputFrameRate))))
    ReflectOutputFrameRate();
}

void CVideoConverterController::EnterOutputAspectRatio()
{
  if (!mSetting || !mOutputAspectRatio)
    return;
  StEntering entering(mEntering);
  // Stored in the input file, which announces it as kOutputAspectRatioChanged.
  if (!GetVideoFile()->SetOutputAspectRatio(UMediaTexts::GetAspectRatio(UComboUtils::GetText(*mOutputAspectRatio))))
    ReflectOutputAspectRatio();
}
