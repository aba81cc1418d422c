/*
 * Selects, reads and fills combo boxes by their text, and translates between a choice's text and
 * its value through tables that the caller owns.
 */
#include "UComboUtils.h"

#include <cstring>

void UComboUtils::SelectExact(CComboBox& combo, const char* text)
{
  // Starting at -1 searches the whole list. No match also gives -1, which clears the selection.
  combo.SetCurSel(combo.FindStringExact(-1, text));
}

// Text that is not listed goes into the edit field, which a pure drop-down list lacks.
void UComboUtils::ShowTyped(CComboBox& combo, const char* text)
{
  int index = combo.FindStringExact(-1, text);
  if (index >= 0)
    combo.SetCurSel(index);
  else
    combo.SetWindowText(text);
}

bool UComboUtils::GetSelectedText(const CComboBox& combo, CString& text)
{
  int index = combo.GetCurSel();
  if (index < 0)
    return false;
  combo.GetLBText(index, text);
  return true;
}

CString UComboUtils::GetText(const CWnd& control)
{
  CString text;
  control.GetWindowText(text);
  return text;
}

void UComboUtils::Fill(CComboBox* combo, const SComboChoice* choices, size_t count)
{
  if (!combo)
    return;
  combo->ResetContent();
  for (size_t i = 0; i < count; ++i)
    combo->AddString(choices[i].text);
}

const char* UComboUtils::TextOf(const SComboChoice* choices, size_t count, int value)
{
  for (size_t i = 0; i < count; ++i)
    if (choices[i].value == value)
      return choices[i].text;
  return nullptr;
}

bool UComboUtils::ValueOf(const SComboChoice* choices, size_t count, const char* text, int& value)
{
  for (size_t i = 0; i < count; ++i) {
    // A null text matches nothing, and value then stays unchanged. Unlike the combo's own search,
    // strcmp tells upper from lower case.
    if (text && std::strcmp(choices[i].text, text) == 0) {
      value = choices[i].value;
      return true;
    }
  }
  return false;
}
