/*
 * Keeps image lists as vectors of equally sized pixmaps and records the live ones in a set.
 * ImageList_Create enters a list in the set and ImageList_Destroy takes it out, while the other
 * functions look the handle up there before they read through it. A stale handle therefore gets a
 * failure value or an empty result.
 */
#include "GdiObject.h"
#include "ImageListObject.h"

#include <QBitmap>
#include <mutex>
#include <unordered_set>
#include <vector>

struct HIMAGELIST__ {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  std::vector<QPixmap> images;
};

namespace {

std::mutex& Lock()
{
  static std::mutex lock;
  return lock;
}

std::unordered_set<HIMAGELIST>& Lists()
{
  static std::unordered_set<HIMAGELIST> lists;
  return lists;
}

// Controls may still name a list that its owner has destroyed; such a handle is refused.
HIMAGELIST Live(HIMAGELIST list)
{
  std::lock_guard<std::mutex> guard(Lock());
  return list && Lists().count(list) ? list : nullptr;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int)
{
  // Positive sizes matter later too: with a width of 0 the loop that cuts up a strip would not
  // advance.
  if (cx <= 0 || cy <= 0 || initial < 0)
    return nullptr;
  auto* list = new HIMAGELIST__{cx, cy, flags, {}};
  list->images.reserve(size_t(initial));
  std::lock_guard<std::mutex> guard(Lock());
  Lists().insert(list);
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
  {
    // Erasing by pointer value does not read the list, so a second destroy finds nothing and
    // returns FALSE.
    std::lock_guard<std::mutex> guard(Lock());
    if (!list || !Lists().erase(list))
      return FALSE;
  }
  delete list;
  return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask)
{
  BITMAP info{};
  if (!Live(list) || !GetObject(bitmap, sizeof info, &info) || info.bmWidth < list->cx || info.bmHeight <= 0)
    return -1;
  QImage picture = bitmap->Picture(QRect(0, 0, info.bmWidth, info.bmHeight)).convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull())
    return -1;
  int first = int(list->images.size());
  // Cuts the strip into whole images and drops a remainder: 50 pixels at a width of 16 give images
  // at 0, 16 and 32.
  for (int x = 0; x + list->cx <= info.bmWidth; x += list->cx) {
    QImage image = picture.copy(x, 0, list->cx, list->cy);
    if (list->flags & ILC_MASK) {
      // Alpha is forced to opaque on both sides, so the comparison looks at the colour alone.
      QRgb transparent = QzColour(mask).rgb();
      for (int row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column)
          if ((pixels[column] | 0xFF000000u) == (transparent | 0xFF000000u))
            pixels[column] = 0;
      }
    }
    list->images.push_back(QPixmap::fromImage(image));
  }
  // The index of the first image added; the rest of the strip follows it.
  return first;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
  return Live(list) ? int(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
  if (!Live(list) || !cx || !cy)
    return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

QPixmap QzImageListPixmap(HIMAGELIST list, int index)
{
  if (!Live(list) || index < 0 || index >= int(list->images.size()))
    return QPixmap();
  return list->images[size_t(index)];
}

QSize QzImageListSize(HIMAGELIST list)
{
  return Live(list) ? QSize(list->cx, list->cy) : QSize();
}

bool QzIsImageList(HIMAGELIST list)
{
  return Live(list) != nullptr;
}
