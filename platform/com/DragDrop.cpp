#include "com_dragdrop.h"

#include "WindowObject.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <unordered_map>

namespace {

struct Registration {
  IDropTarget* target;
  // A later window at the same address is not taken for the registered one.
  QPointer<QWidget> widget;
};

std::unordered_map<HWND, Registration>& Targets()
{
  static std::unordered_map<HWND, Registration> targets;
  return targets;
}

IDropTarget* TargetOf(HWND window)
{
  auto it = Targets().find(window);
  if (it == Targets().end() || !QzIsLive(window) || !it->second.widget || window->widget != it->second.widget)
    return nullptr;
  return it->second.target;
}

DWORD KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
  DWORD state = 0;
  if (buttons & Qt::LeftButton)
    state |= MK_LBUTTON;
  if (buttons & Qt::RightButton)
    state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton)
    state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier)
    state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier)
    state |= MK_CONTROL;
  return state;
}

// The modal part of a drag: while it runs, the process's mouse and key input drives the
// drag instead of reaching the windows, as the platform's own drag loop does.
class DragLoop : public QObject {
public:
  DragLoop(IDataObject* data, IDropSource* source, DWORD okEffects)
    : mData(data), mSource(source), mOkEffects(okEffects)
  {
  }

  HRESULT Run(DWORD* effect)
  {
    qApp->installEventFilter(this);
    mLoop.exec();
    qApp->removeEventFilter(this);
    *effect = mEffect;
    return mResult;
  }

protected:
  bool eventFilter(QObject* object, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      mKeyState = KeyState(mouse->buttons(), mouse->modifiers());
      mPoint = mouse->globalPosition().toPoint();
      mUnder = Under(object, mouse);
      Step(false);
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      mKeyState = (mKeyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) | KeyState(Qt::NoButton, key->modifiers());
      Step(event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape);
      return true;
    }
    default:
      return false;
    }
  }

private:
  // The widget under the pointer: the one that got the event when the point lies in it,
  // else the one at the screen point (the pressed widget keeps the mouse while it is held).
  static QWidget* Under(QObject* object, QMouseEvent* event)
  {
    auto* receiver = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    if (receiver && receiver->rect().contains(event->position().toPoint()))
      return receiver;
    return QApplication::widgetAt(event->globalPosition().toPoint());
  }

  // The innermost window under the pointer that has a drop target.
  HWND TargetWindow() const
  {
    for (HWND window = mUnder ? QzWindowOfWidget(mUnder) : nullptr; window; window = window->parent) {
      if (TargetOf(window))
        return window;
      if (!(window->style & WS_CHILD))
        break;
    }
    return nullptr;
  }

  void Step(bool escape)
  {
    HRESULT verdict = mSource->QueryContinueDrag(escape, mKeyState);
    POINTL point{mPoint.x(), mPoint.y()};
    if (verdict == S_OK) {
      Track(TargetWindow(), point, true);
      mSource->GiveFeedback(mLastEffect);
      return;
    }
    // A drop lands on the window under the pointer now.
    if (verdict == DRAGDROP_S_DROP && TargetWindow() != mWindow)
      Track(TargetWindow(), point, false);
    IDropTarget* target = TargetOf(mWindow);
    if (target && verdict == DRAGDROP_S_DROP && mLastEffect != DROPEFFECT_NONE) {
      DWORD effect = mLastEffect;
      target->Drop(mData, mKeyState, point, &effect);
      mEffect = effect & mOkEffects;
    } else if (target) {
      target->DragLeave();
    }
    mResult = verdict == DRAGDROP_S_DROP || verdict == DRAGDROP_S_CANCEL ? verdict : DRAGDROP_S_CANCEL;
    mLoop.quit();
  }

  // Leaves the window the drag was over and enters the new one, or moves over the same one.
  void Track(HWND window, POINTL point, bool over)
  {
    DWORD effect = mOkEffects;
    IDropTarget* target = TargetOf(mWindow);
    if (window != mWindow) {
      if (target)
        target->DragLeave();
      mWindow = window;
      target = TargetOf(window);
      if (target)
        target->DragEnter(mData, mKeyState, point, &effect);
    } else if (target && over) {
      target->DragOver(mKeyState, point, &effect);
    }
    mLastEffect = target ? effect & mOkEffects : DROPEFFECT_NONE;
  }

  IDataObject* mData;
  IDropSource* mSource;
  DWORD mOkEffects;
  QEventLoop mLoop;
  QPointer<QWidget> mUnder;
  QPoint mPoint;
  DWORD mKeyState = MK_LBUTTON;
  HWND mWindow = nullptr;
  DWORD mLastEffect = DROPEFFECT_NONE;
  DWORD mEffect = DROPEFFECT_NONE;
  HRESULT mResult = DRAGDROP_S_CANCEL;
};

}  // namespace

void ReleaseStgMedium(STGMEDIUM* medium)
{
  if (!medium)
    return;
  if (medium->pUnkForRelease)
    medium->pUnkForRelease->Release();
  else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
    GlobalFree(medium->hGlobal);
  *medium = STGMEDIUM{};
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target)
{
  if (!QzIsLive(window) || !window->widget)
    return DRAGDROP_E_INVALIDHWND;
  if (!target)
    return E_INVALIDARG;
  if (TargetOf(window))
    return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  auto old = Targets().find(window);
  if (old != Targets().end())
    old->second.target->Release();
  Targets()[window] = Registration{target, window->widget};
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window)
{
  auto it = Targets().find(window);
  if (it == Targets().end())
    return DRAGDROP_E_NOTREGISTERED;
  IDropTarget* target = it->second.target;
  Targets().erase(it);
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect)
{
  if (!data || !source || !effect)
    return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  if (!QzOnUiThread())
    return E_UNEXPECTED;
  DragLoop loop(data, source, okEffects);
  return loop.Run(effect);
}
