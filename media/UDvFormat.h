// The frames DV allows, 720 by 480 at 29.97 frames per second or 720 by 576 at 25, and
// how a record's picture is brought to one of them.
#pragma once

class UDvFormat {
public:
  static constexpr unsigned short kWidth = 720;
  static constexpr unsigned short kNtscHeight = 480;
  static constexpr unsigned short kPalHeight = 576;
  static constexpr double kNtscFrameRate = 29.97;
  static constexpr double kPalFrameRate = 25.0;

  // The width becomes 720. A record that kept the input's size and rate gives that up
  // for NTSC; otherwise a PAL rate keeps PAL and any other rate becomes NTSC. Each value
  // goes through the record's setter, so every change is announced.
  template <typename Record, typename KeepsOriginal, typename SetKeepsOriginal>
  static void Conform(Record& record, KeepsOriginal keepsOriginal, SetKeepsOriginal setKeepsOriginal)
  {
    record.SetWidth(kWidth);
    if ((record.*keepsOriginal)()) {
      (record.*setKeepsOriginal)(false);
      record.SetHeight(kNtscHeight);
      record.SetFrameRate(kNtscFrameRate);
      return;
    }
    if (record.GetFrameRate() == kPalFrameRate) {
      record.SetHeight(kPalHeight);
      return;
    }
    if (record.GetFrameRate() != kNtscFrameRate)
      record.SetFrameRate(kNtscFrameRate);
    record.SetHeight(kNtscHeight);
  }
};
