// The layer's image list behind an HIMAGELIST, for the controls that show its images.
#pragma once

#include "win_commctrl.h"

#include <QPixmap>

// A null pixmap for a list that is not live or an index out of range.
QPixmap QzImageListPixmap(HIMAGELIST list, int index);
QSize QzImageListSize(HIMAGELIST list);
bool QzIsImageList(HIMAGELIST list);
