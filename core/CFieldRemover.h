// Removes one field of an interlaced frame in place: of each pair of rows one is copied
// over the other. Packed formats are processed whole, the planar 4:2:0 ones in their
// luma plane.
#pragma once

#include "CVideoProcessor.h"

class CFieldRemover : public CVideoProcessor {
public:
  CFieldRemover() = default;
  CFieldRemover(const CFieldRemover&) = default;
  CFieldRemover& operator=(const CFieldRemover&) = default;
  ~CFieldRemover() override = default;

  // A negative height is a bottom-up frame.
  void SetVideoFrame(unsigned char* data, EColorFormat colour, unsigned int width, int height, bool keepFirstField);
  // With keep-first-field row 2k + 1 is copied over row 2k, otherwise row 2k over 2k + 1.
  void Process();

private:
  bool mKeepFirstField = false;
};
