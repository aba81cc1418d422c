// Showing a value's text in a combo box the way the controllers do: a combo of fixed choices
// selects the item of that text or none, a combo of typed values falls back to its edit part.
#pragma once

#include "afx.h"

#include <cstddef>

// One item of a fixed list and the value it stands for.
struct SComboChoice {
  int value;
  const char* text;
};

class UComboUtils {
public:
  // Empties the combo, when there is one, and adds the choices' texts in order.
  template <size_t N>
  static void Fill(CComboBox* combo, const SComboChoice (&choices)[N])
  {
    Fill(combo, choices, N);
  }
  // The first choice of that value; NULL for none.
  template <size_t N>
  static const char* TextOf(const SComboChoice (&choices)[N], int value)
  {
    return TextOf(choices, N, value);
  }
  // The choice of exactly that text, case included; false for none.
  template <size_t N>
  static bool ValueOf(const SComboChoice (&choices)[N], const char* text, int& value)
  {
    return ValueOf(choices, N, text, value);
  }

  // Selects the first item of exactly that text (case ignored); no item when none has it.
  static void SelectExact(CComboBox& combo, const char* text);
  // Selects the item of that text, or puts the text into the edit part, keeping the list's
  // selection.
  static void ShowTyped(CComboBox& combo, const char* text);
  // The selected item's text; false without a selection.
  static bool GetSelectedText(const CComboBox& combo, CString& text);
  // What the user typed: the text of a combo's edit part or of an entry field.
  static CString GetText(const CWnd& control);

private:
  static void Fill(CComboBox* combo, const SComboChoice* choices, size_t count);
  static const char* TextOf(const SComboChoice* choices, size_t count, int value);
  static bool ValueOf(const SComboChoice* choices, size_t count, const char* text, int& value);
};
