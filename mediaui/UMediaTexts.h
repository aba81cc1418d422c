// The texts the controllers show for aspect ratios, frame rates and audio formats, and the
// values they read back from what the user chose or typed. Every controller of these fields
// shows and reads them alike.
#pragma once

#include "afx.h"

class UMediaTexts {
public:
  // A preset's name ("4 x 3 - TV" ...), else the ratio with two decimals.
  static CString GetAspectRatioText(double ratio);
  // A preset's exact value for its name (case-sensitive, whole), else the text's leading number.
  static double GetAspectRatio(const char* text);
  // Empties the combo, when there is one, and adds the four presets in their order.
  static void FillAspectRatios(CComboBox* combo);

  // A preset's name ("24 fps - Film" ...), else the rate with two decimals.
  static CString GetFrameRateText(double rate);
  static double GetFrameRate(const char* text);
  // Empties the combo, when there is one, and adds the eight usual rates, 12 to 60 frames
  // per second.
  static void FillFrameRates(CComboBox* combo);

  // The table's name of the rate ("8 khz - Poor" ...), empty for a rate outside it.
  static CString GetSampleRateText(unsigned long rate);
  // 0 for a text that is not one of the table's.
  static unsigned long GetSampleRate(const char* text);
  // The rates offered for choice, in order; the table's 12000 is not among them.
  static const unsigned long kOfferedSampleRates[8];

  // "8 bits - Low" and "16 bits - Normal"; empty for other sizes.
  static CString GetBitsPerSampleText(unsigned short bits);
  // 0 for any other text.
  static unsigned short GetBitsPerSample(const char* text);

  // A picture side typed as text: its leading whole number (0 for none); false for a number
  // that a side cannot have, outside 0 to 65535.
  static bool GetSize(const char* text, unsigned short& size);
  static CString GetSizeText(unsigned short size);

  // Kilobits per second with one decimal.
  static CString GetBitrateText(unsigned long bitrate);
};
