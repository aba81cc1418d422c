/*
 * Shows tips for rectangles inside other windows by filtering the help events of the whole
 * application. Messages to the control maintain its list of tools; on a hover the filter finds the
 * window under the cursor, converts the position to client coordinates and takes the first tool
 * whose rectangle contains it. The text was either copied when the tool was added or is requested
 * from the tool's window at that moment.
 */
#include "ControlSupport.h"
#include "win_tooltip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <string>
#include <vector>

using namespace QzControls;

namespace {

// The string is copied into text because the caller's buffer may go away after the add;
// info.lpszText is not read again.
struct Tool {
  TOOLINFO info;
  std::string text;
  bool callback;
};

// The tool-tip control: it never shows itself; hovering over one of its tools shows the
// tool's text in Qt's tip window.
class ToolTipWidget : public QWidget {
public:
  explicit ToolTipWidget(HWND window, QWidget* parent) : QWidget(parent), mWindow(window)
  {
    qApp->installEventFilter(this);
  }

  void Add(const TOOLINFO& info)
  {
    // A tool is identified by its window and uId together, so adding the same pair again replaces
    // the earlier tool.
    Remove(info);
    // LPSTR_TEXTCALLBACK is a marker and not the address of a string, so it must be recognised
    // before any copy is made.
    bool callback = info.lpszText == LPSTR_TEXTCALLBACK;
    mTools.push_back(Tool{info, callback || !info.lpszText ? std::string() : std::string(info.lpszText), callback});
  }
  void Remove(const TOOLINFO& info)
  {
    std::erase_if(mTools, [&](const Tool& tool) { return tool.info.hwnd == info.hwnd && tool.info.uId == info.uId; });
  }
  int Count() const { return int(mTools.size()); }
  void Activate(bool active)
  {
    mActive = active;
    if (!active)
      QToolTip::hideText();
  }

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (event->type() != QEvent::ToolTip || !mActive || !object->isWidgetType())
      return false;
    auto* receiver = static_cast<QWidget*>(object);
    HWND owner = QzWindowOfWidget(receiver);
    auto* help = static_cast<QHelpEvent*>(event);
    for (const Tool& tool : mTools) {
      if (tool.info.hwnd != owner || !owner->widget)
        continue;
      // Offset from the receiver to the client area. A receiver at (10, 40) with the client origin
      // at (0, 25) gives (10, 15), so a hover at (5, 5) is tested as (15, 20).
      QPoint origin = receiver->mapTo(owner->widget, QPoint(0, 0)) - QzClientOrigin(owner);
      QPoint at = help->pos() + origin;
      const RECT& r = tool.info.rect;
      QRect area(r.left, r.top, r.right - r.left, r.bottom - r.top);
      if (!area.contains(at))
        continue;
      QString text = Text(tool);
      // Fetching the text can run a handler that destroys this control; the event then ends here
      // without a tip.
      if (!QzIsLive(mWindow))
        return true;
      // Qt hides the tip once the cursor leaves the given rectangle, which it expects in the
      // receiver's coordinates, so the offset is taken off again.
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), text, receiver, area.translated(-origin));
      return true;
    }
    return false;
  }

private:
  // A tool without text of its own asks its window (TTN_NEEDTEXTA) each time it shows.
  QString Text(const Tool& tool)
  {
    if (!tool.callback)
      return QString::fromUtf8(tool.text.c_str());
    TOOLTIPTEXTA tip{};
    tip.hdr = NMHDR{mWindow, tool.info.uId, TTN_NEEDTEXTA};
    // The handler may write into szText or point lpszText at a string of its own. The structure
    // starts zeroed, so a handler that does neither leaves an empty text and no tip appears.
    tip.lpszText = tip.szText;
    tip.uFlags = tool.info.uFlags;
    tip.lParam = tool.info.lParam;
    SendMessage(tool.info.hwnd, WM_NOTIFY, WPARAM(tool.info.uId), reinterpret_cast<LPARAM>(&tip));
    if (!tip.lpszText || tip.lpszText == LPSTR_TEXTCALLBACK)
      return QString();
    return QString::fromUtf8(tip.lpszText);
  }

  HWND mWindow;
  std::vector<Tool> mTools;
  bool mActive = true;
};

QWidget* CreateToolTip(HWND window, QWidget* parent)
{
  return new ToolTipWidget(window, parent);
}

LRESULT ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* control = dynamic_cast<ToolTipWidget*>(window->widget.data());
  auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
  if (!control)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case TTM_ADDTOOL:
    if (!info || !QzIsLive(info->hwnd))
      return FALSE;
    control->Add(*info);
    return TRUE;
  case TTM_DELTOOL:
    if (info)
      control->Remove(*info);
    return 0;
  case TTM_GETTOOLCOUNT:
    return control->Count();
  case TTM_ACTIVATE:
    control->Activate(wParam != 0);
    return 0;
  case TTM_POP:
    QToolTip::hideText();
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// The initialiser registers the class before it can be looked up by name; the bool only gives it
// something to initialise.
const bool sToolTipRegistered = [] {
  BuiltIn(TOOLTIPS_CLASS, ToolTipProc, CreateToolTip);
  return true;
}();

} // namespace
