// Inversions drawn on a window outside its painting (trackers, drag rectangles). The screen
// would keep them until they are drawn again; here a transparent layer over the window's
// widget keeps their sum as a mask that is exclusive-ored over whatever the window paints.
#include "GdiObject.h"
#include "WindowObject.h"

#include <QPaintEvent>

namespace {

class InvertOverlay : public QWidget {
public:
  static constexpr const char* kName = "qzInvertOverlay";

  explicit InvertOverlay(QWidget* window) : QWidget(window)
  {
    setObjectName(kName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
  }

  void Invert(const QRect& area, const QBrush& brush)
  {
    if (mMask.size() != parentWidget()->size()) {
      QImage mask(parentWidget()->size(), QImage::Format_RGB32);
      mask.fill(Qt::black);
      if (!mMask.isNull()) {
        QPainter copy(&mask);
        copy.drawImage(0, 0, mMask);
      }
      mMask = mask;
    }
    {
      QPainter painter(&mMask);
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.fillRect(area, brush);
    }
    setGeometry(parentWidget()->rect());
    // Above the window's children, which the inversion covers too.
    raise();
    show();
    // A window locked against drawing still shows what is drawn on it this way.
    QWidget* window = parentWidget();
    if (window->updatesEnabled()) {
      update(area);
      return;
    }
    window->setUpdatesEnabled(true);
    repaint(area);
    window->setUpdatesEnabled(false);
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(event->rect(), mMask, event->rect());
  }

private:
  QImage mMask;
};

}  // namespace

bool QzInvertOverWindow(HDC dc, const QRect& area, const QBrush& brush)
{
  HWND window = dc->window;
  if (!QzIsLive(window) || !window->widget)
    return false;
  QWidget* widget = window->widget;
  // Found by name: the class has no meta-object of its own to be found by.
  auto* overlay = static_cast<InvertOverlay*>(widget->findChild<QWidget*>(InvertOverlay::kName, Qt::FindDirectChildrenOnly));
  if (!overlay)
    overlay = new InvertOverlay(widget);
  QPoint origin = dc->wholeWindow ? QPoint(0, 0) : QzClientOrigin(window);
  overlay->Invert(area.translated(origin), brush.style() == Qt::NoBrush ? QBrush(Qt::white) : brush);
  return true;
}
