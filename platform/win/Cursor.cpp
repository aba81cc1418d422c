/*
 * Hands out cursors and icons, tracks the current cursor and reads the pointer's position. A null
 * instance selects a shared system object; otherwise the picture is decoded from a resource.
 * LoadCursor makes a new cursor on each such call, for DestroyCursor to delete, while LoadIcon
 * keeps one icon per resource and marks it as a system one so that DestroyIcon spares it.
 * SetCursor, GetCursor and DestroyCursor share sCurrent, which does not own its cursor.
 */
#include "CursorObject.h"
#include "WindowObject.h"
#include "X11Desktop.h"

#include <QGuiApplication>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct SystemCursor {
  LPCSTR name;
  Qt::CursorShape shape;
};

const SystemCursor kSystemCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},         {IDC_IBEAM, Qt::IBeamCursor},      {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor},         {IDC_UPARROW, Qt::UpArrowCursor},  {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor},  {IDC_SIZEWE, Qt::SizeHorCursor},   {IDC_SIZENS, Qt::SizeVerCursor},
    {IDC_SIZEALL, Qt::SizeAllCursor},     {IDC_NO, Qt::ForbiddenCursor},     {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},
};

HCURSOR SystemCursorFor(LPCSTR name)
{
  // One fixed slot for each row of the table, so a name gives the same handle every time and
  // handles can be compared.
  static HCURSOR__ cursors[sizeof(kSystemCursors) / sizeof(kSystemCursors[0])];
  for (size_t i = 0; i < sizeof(kSystemCursors) / sizeof(kSystemCursors[0]); ++i) {
    // Compares the pointer values, not the characters behind them.
    if (kSystemCursors[i].name == name) {
      cursors[i].shape = kSystemCursors[i].shape;
      cursors[i].system = true;
      return &cursors[i];
    }
  }
  return nullptr;
}

// Null stands for the arrow.
HCURSOR sCurrent = nullptr;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
  if (!instance)
    return SystemCursorFor(name);
  HRSRC resource = FindResource(instance, name, RT_CURSOR);
  if (!resource)
    return nullptr;
  auto* bytes = static_cast<const uchar*>(LockResource(LoadResource(instance, resource)));
  QImage image = QImage::fromData(bytes, int(SizeofResource(instance, resource)));
  if (image.isNull())
    return nullptr;
  auto* cursor = new HCURSOR__;
  cursor->image = image;
  return cursor;
}

HCURSOR SetCursor(HCURSOR cursor)
{
  HCURSOR previous = sCurrent ? sCurrent : SystemCursorFor(IDC_ARROW);
  sCurrent = cursor;
  // Before the Qt application exists, the handle is just recorded.
  if (!QGuiApplication::instance())
    return previous;
  // The cursor set here holds over every window until it is set again.
  while (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
  // The arrow and null set no override, which lets each widget show its own cursor again.
  if (cursor && cursor != SystemCursorFor(IDC_ARROW))
    QGuiApplication::setOverrideCursor(cursor->Cursor());
  return previous;
}

HCURSOR GetCursor()
{
  return sCurrent ? sCurrent : SystemCursorFor(IDC_ARROW);
}

BOOL DestroyCursor(HCURSOR cursor)
{
  // Destroying a system cursor succeeds without doing anything; null fails.
  if (!cursor || cursor->system)
    return cursor != nullptr;
  // Has to come before the delete, or sCurrent would point to freed memory.
  if (sCurrent == cursor)
    SetCursor(nullptr);
  delete cursor;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
  if (!point)
    return FALSE;
  if (X11Desktop* desktop = X11Desktop::Get())
    return desktop->GetPointer(point);
  // Without an X11 desktop Qt is asked, and without a Qt application the answer is (0, 0).
  QPoint position = QGuiApplication::instance() ? QCursor::pos() : QPoint(0, 0);
  *point = POINT{position.x(), position.y()};
  return TRUE;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
  if (!instance) {
    static HICON__ application{QImage(32, 32, QImage::Format_ARGB32), true};
    if (name != IDI_APPLICATION)
      return nullptr;
    application.image.fill(QColor(0, 120, 215));
    return &application;
  }
  HRSRC resource = FindResource(instance, name, RT_ICON);
  if (!resource)
    return nullptr;
  // A resource's icon is shared, as the system's are: loaded once, never destroyed.
  static std::mutex mutex;
  static std::map<HRSRC, std::unique_ptr<HICON__>> loaded;
  // Held over both lookup and insertion, so two threads cannot load the same icon twice.
  std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(resource);
  if (found != loaded.end())
    return found->second.get();
  auto* bytes = static_cast<const uchar*>(LockResource(LoadResource(instance, resource)));
  QImage image = QImage::fromData(bytes, int(SizeofResource(instance, resource)));
  // A failure is not stored, so the next call tries again.
  if (image.isNull())
    return nullptr;
  // The map owns the icon through a pointer, so the handle stays valid as more are added.
  return (loaded[resource] = std::make_unique<HICON__>(HICON__{image, true})).get();
}

BOOL DestroyIcon(HICON icon)
{
  if (!icon || icon->system)
    return icon != nullptr;
  delete icon;
  return TRUE;
}
