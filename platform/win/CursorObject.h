// The layer's cursors and icons behind their handles, shared by the cursor and icon calls.
#pragma once

#include "win_user.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

// A system cursor shape, or a picture; the system's cursors are shared and never destroyed.
// The Qt cursor is made when the cursor is set, once the Qt application exists.
struct HCURSOR__ {
  Qt::CursorShape shape = Qt::ArrowCursor;
  QImage image;
  bool system = false;
  // (-1, -1) is the picture's centre, as Qt takes it.
  QPoint hotSpot{-1, -1};

  QCursor Cursor() const
  {
    return image.isNull() ? QCursor(shape) : QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
  }
};

struct HICON__ {
  QImage image;
  bool system = false;
};
