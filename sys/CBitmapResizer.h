// Shows one picture file scaled into a DIB-section frame: the picture is loaded once per
// path and scaled once per frame size.
#pragma once

#include "CAutoVideoConverter.h"
#include "CDcBitmapFeeder.h"
#include "CDcBitmapLoader.h"

class CBitmapResizer : public CDcBitmapFeeder {
public:
  CBitmapResizer() = default;

  // A null path counts as the empty path; a path longer than the record holds is taken
  // as the empty path too, so the frame shows nothing rather than another file.
  void SetFilePath(const char* path);
  const char* GetFilePath() const { return mFilePath; }

  void SetBitmapWidth(unsigned short width) override;
  void SetBitmapHeight(unsigned short height) override;
  // Both scale the picture into the frame first.
  HBITMAP GetBitmap() override;
  HDC GetDc() override;

  void ResetBitmap();
  void ResetScaler();
  // Tries the load once per path, whatever the result.
  void LoadBitmapA();
  void ScaleBitmap();

private:
  char mFilePath[MAX_PATH] = {};
  CDcBitmapLoader mLoader;
  CAutoVideoConverter mConverter;
  bool mLoaded = false;
  bool mScaled = false;
};
