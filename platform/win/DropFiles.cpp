#include "ProfileText.h"
#include "WindowObject.h"
#include "win_shell.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

struct HDROP__ {
  std::vector<std::string> paths;
};

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data)
{
  std::vector<std::string> paths;
  if (!data)
    return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty())
      paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

// Turns drops of local files on one window's widget into WM_DROPFILES.
class DropFilter : public QObject {
public:
  DropFilter(HWND window, QObject* parent) : QObject(parent), mWindow(window) { setObjectName(kName); }

  // Found by name: without a meta-object of its own the class cannot be looked up by type.
  static constexpr const char* kName = "qzDropFilter";

  bool eventFilter(QObject*, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (LocalFiles(drag->mimeData()).empty())
        return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths = LocalFiles(drop->mimeData());
      if (paths.empty() || !QzIsLive(mWindow))
        return false;
      drop->acceptProposedAction();
      // Posted, as the desktop does: the drag ends before the window handles the drop, so
      // a box it opens does not hold the dragging program.
      auto* files = new HDROP__{std::move(paths)};
      if (!PostMessage(mWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(files), 0))
        delete files;
      return true;
    }
    default:
      return false;
    }
  }

private:
  HWND mWindow;
};

// A scrolled control's drags arrive at its viewport, which then takes them too.
void AcceptDropsOn(QWidget* widget, HWND window, BOOL accept)
{
  QObject* filter = widget->findChild<QObject*>(DropFilter::kName, Qt::FindDirectChildrenOnly);
  if (accept && !filter)
    widget->installEventFilter(new DropFilter(window, widget));
  else if (!accept && filter)
    delete filter;
  widget->setAcceptDrops(accept);
}

} // namespace

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size)
{
  if (!drop)
    return 0;
  if (index == 0xFFFFFFFF)
    return UINT(drop->paths.size());
  if (index >= drop->paths.size())
    return 0;
  const std::string& path = drop->paths[index];
  if (!file)
    return UINT(path.size());
  if (size == 0)
    return 0;
  return CopyTextToBuffer(path, file, size);
}

void DragFinish(HDROP drop)
{
  delete drop;
}

void DragAcceptFiles(HWND window, BOOL accept)
{
  if (!QzIsLive(window) || !window->widget)
    return;
  if (accept)
    window->exStyle |= WS_EX_ACCEPTFILES;
  else
    window->exStyle &= ~DWORD(WS_EX_ACCEPTFILES);
  AcceptDropsOn(window->widget, window, accept);
  if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(window->widget.data()))
    AcceptDropsOn(scrolled->viewport(), window, accept);
}

HDROP QzCreateDrop(const char* const* paths, UINT count)
{
  auto* drop = new HDROP__;
  for (UINT i = 0; i < count; ++i)
    if (paths && paths[i])
      drop->paths.push_back(paths[i]);
  return drop;
}
