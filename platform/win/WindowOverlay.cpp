// The layer of inversions over a window: the bits that drawings outside painting flipped
// (trackers, drag rectangles, drag indicators), exclusive-ored over whatever the window and
// its children paint, by a transparent widget above them.
#include "DrawMode.h"

#include <QPaintEvent>

namespace {

class InversionOverlay : public QWidget {
public:
  // Found by name: the class has no meta-object of its own to be found by.
  static constexpr const char* kName = "qzInversionOverlay";

  InversionOverlay(HWND window) : QWidget(window->widget), mWindow(window)
  {
    setObjectName(kName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

  void Show(const QRect& area)
  {
    setGeometry(QRect(QzClientOrigin(mWindow), QzClientSize(mWindow)));
    // Above the window's children, which the inversions cover too.
    raise();
    show();
    // A window locked against drawing still shows its inversions.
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
    if (!QzIsLive(mWindow) || mWindow->inversions.isNull())
      return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(event->rect(), mWindow->inversions, event->rect());
  }

private:
  HWND mWindow;
};

}  // namespace

QImage& QzInversionLayer(HWND window)
{
  QSize size = QzClientSize(window);
  if (window->inversions.size() != size) {
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(0);
    if (!window->inversions.isNull()) {
      QPainter copy(&resized);
      copy.drawImage(0, 0, window->inversions);
    }
    window->inversions = resized;
  }
  return window->inversions;
}

void QzShowInversions(HWND window, const QRect& area)
{
  QWidget* widget = window->widget;
  auto* overlay = static_cast<InversionOverlay*>(widget->findChild<QWidget*>(InversionOverlay::kName, Qt::FindDirectChildrenOnly));
  if (!overlay)
    overlay = new InversionOverlay(window);
  overlay->Show(area);
}

bool QzInvertOverWindow(HDC dc, const QRect& area, const QBrush& brush)
{
  HWND window = dc->window;
  if (!QzIsLive(window) || !window->widget)
    return false;
  // The layer is in client coordinates; a DC of the whole window counts from its corner.
  QRect client = dc->wholeWindow ? area.translated(-QzClientOrigin(window)) : area;
  {
    QPainter painter(&QzInversionLayer(window));
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The pattern keeps to the window's corner, so a second inversion meets the first.
    painter.setBrushOrigin(dc->wholeWindow ? -QzClientOrigin(window) : QPoint(0, 0));
    painter.fillRect(client, brush.style() == Qt::NoBrush ? QBrush(Qt::white) : brush);
  }
  QzShowInversions(window, client);
  return true;
}
