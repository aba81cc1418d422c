// What the installed audio compressors can write, as the controllers offer it and as the
// monitors keep a record within it. Lists are built from the top down: the rates, then the
// channels at the rate, the sizes at both, the bit rates at all three.
#pragma once

#include "MediaKinds.h"
#include "afx.h"

class CAudioCompressor;

class UAudioFormats {
public:
  // The catalogue's "ACM Wrapper", which converts PCM for every other compressor; NULL
  // without a catalogue.
  static CAudioCompressor* FindAcmWrapper();
  // The compressor a writer of the container uses: the wrapper for WAV files, the audio
  // type's own for MP3 and AVI files; NULL for other containers and when none is installed.
  static CAudioCompressor* FindWriterCompressor(ESplitterType container, EAudioType type);

  // The offered rates that the wrapper converts to and the compressor writes (with no
  // compressor, that the wrapper takes); nothing without the wrapper.
  static void AddSampleRates(CComboBox& combo, CAudioCompressor* wrapper, CAudioCompressor* compressor);
  // Without a record both radios are disabled; without a compressor both are enabled.
  static void EnableChannelChoices(CButton& stereo, CButton& mono, bool bound, CAudioCompressor* compressor,
                                   unsigned long rate);
  static void AddBitsPerSample(CComboBox& combo, const CAudioCompressor& compressor, unsigned long rate,
                               unsigned short channels);
  // One item per matching format, in the compressor's order, equal bit rates included; formats
  // without a resolution match any.
  static void AddBitrates(CComboBox& combo, const CAudioCompressor& compressor, unsigned long rate,
                          unsigned short channels, unsigned short bits);
  // The item carries the bit rate as its data.
  static void AddBitrate(CComboBox& combo, unsigned long bitrate);

  static void SelectSampleRate(CComboBox& combo, unsigned long rate);
  static void CheckChannels(CButton& stereo, CButton& mono, unsigned short channels);
  // An empty list hides the label and the combo.
  static void ShowBitsPerSample(CStatic* label, CComboBox& combo, unsigned short bits);
  static void SelectBitrate(CComboBox& combo, unsigned long bitrate);
  // The selected item's bit rate; false without a selection.
  static bool GetSelectedBitrate(const CComboBox& combo, unsigned long& bitrate);

  // Each field of a format as the compressor keeps it: unchanged when the compressor writes
  // the format so far, else the nearest it writes, in turn the highest rate the catalogue
  // converts to, the other channel count, the first size of 16, 8, 0, 1, 2, 4 (else 0), the
  // closest bit rate.
  static unsigned long SampleRateFor(CAudioCompressor& compressor, unsigned long rate);
  static unsigned short ChannelCountFor(const CAudioCompressor& compressor, unsigned long rate,
                                        unsigned short channels);
  static unsigned short BitsPerSampleFor(const CAudioCompressor& compressor, unsigned long rate,
                                         unsigned short channels, unsigned short bits);
  static unsigned long BitrateFor(const CAudioCompressor& compressor, unsigned long rate, unsigned short channels,
                                  unsigned short bits, unsigned long bitrate);
};
