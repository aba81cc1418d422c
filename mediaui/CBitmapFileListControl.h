// The slide list: one row per slide of the displayed show, with the picture's file name,
// its folder and an icon of its kind. Slides are added from a file prompt or by dropping
// files and folders on the list (its window must accept dropped files), and removed,
// cleared and moved; a new or moved slide becomes the selected row.
#pragma once

#include "CBitmapLoader.h"
#include "CFileListControl.h"
#include "CSlideShow.h"

class CBitmapFileListControl : public CFileListControl {
public:
  // The strip of the three 16 by 16 row icons: a bitmap, a GIF and a JPEG picture.
  static const UINT kIconStrip = 11034;
  enum { kBitmapIcon = 0, kGifIcon = 1, kJpegIcon = 2 };

  CBitmapFileListControl();
  ~CBitmapFileListControl() override = default;

  void CreateListHeaders() override;
  UINT GetImageListResource(int& cx, int& cy) override;
  CString GetObjectText(CPersistObject* object, int column, bool toolTip) override;
  long GetObjectImage(CPersistObject* object) override;

  // Adds the picture as the last slide, with the show's slide duration; false when it does
  // not decode (whatever its extension) or no show is displayed.
  bool AddFile(const char* path) override;
  // Prompts for picture files and imports them.
  void Add() override;

  CPersistList* GetList(CPersistObject* object) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;

  void MoveUp();
  void MoveDown();

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);

  DECLARE_MESSAGE_MAP()

private:
  CSlideShow* GetSlideShow() const;
  CSlideInfo* GetSelectedSlide();
  // Takes the selected slide out and puts it back step places further down.
  void MoveSelected(int step);

  // Tests and measures each candidate picture; it holds none between calls.
  CBitmapLoader mLoader;
};
