/*
 * Forwards the platform's drag calls for one window to virtual methods that a derived class can
 * override. The platform is given a separate COM bridge rather than the COleDropTarget itself, and
 * the bridge keeps the dragged data from DragEnter until DragLeave or Drop. Register and Revoke
 * tie the pair to a window through m_hWnd, which the bridge also uses to convert points.
 */
#include "COleDropTarget.h"

#include "com_object.h"

namespace {

// Hands the platform's calls to the framework object, in the window's client coordinates,
// with the data of the drag in progress.
class TargetBridge : public TComObject<IDropTarget, IID_IDropTarget> {
public:
  explicit TargetBridge(COleDropTarget* owner) : mOwner(owner) {}
  void Detach() { mOwner = nullptr; }

  // The owner's answer can only narrow the offer: copy and move (3) with an answer of move (2)
  // leaves 2.
  STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override
  {
    if (!mOwner || !effect)
      return E_UNEXPECTED;
    // mData releases what it is attached to, so it needs a reference of its own.
    data->AddRef();
    mData.Attach(data);
    *effect &= mOwner->OnDragEnter(Window(), &mData, keyState, Client(point));
    return S_OK;
  }
  STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override
  {
    if (!mOwner || !effect)
      return E_UNEXPECTED;
    *effect &= mOwner->OnDragOver(Window(), &mData, keyState, Client(point));
    return S_OK;
  }
  STDMETHODIMP DragLeave() override
  {
    if (mOwner)
      mOwner->OnDragLeave(Window());
    mData.Release();
    return S_OK;
  }
  STDMETHODIMP Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override
  {
    if (!mOwner || !effect)
      return E_UNEXPECTED;
    data->AddRef();
    mData.Attach(data);
    if (!mOwner->OnDrop(Window(), &mData, *effect, Client(point)))
      *effect = DROPEFFECT_NONE;
    mData.Release();
    return S_OK;
  }

private:
  CWnd* Window() const { return CWnd::FromHandle(mOwner->m_hWnd); }
  CPoint Client(POINTL point) const
  {
    POINT client{point.x, point.y};
    ::ScreenToClient(mOwner->m_hWnd, &client);
    return CPoint(client);
  }

  COleDropTarget* mOwner;
  COleDataObject mData;
};

}  // namespace

COleDropTarget::COleDropTarget() : m_pTarget(new TargetBridge(this)) {}

COleDropTarget::~COleDropTarget()
{
  Revoke();
  // Someone may still hold the bridge; from here its calls find no owner instead of a destroyed
  // one.
  static_cast<TargetBridge*>(m_pTarget)->Detach();
  m_pTarget->Release();
}

BOOL COleDropTarget::Register(CWnd* window)
{
  // One window at a time: a second Register fails until Revoke has cleared m_hWnd.
  if (!window || m_hWnd || RegisterDragDrop(window->m_hWnd, m_pTarget) != S_OK)
    return FALSE;
  m_hWnd = window->m_hWnd;
  return TRUE;
}

void COleDropTarget::Revoke()
{
  if (m_hWnd)
    RevokeDragDrop(std::exchange(m_hWnd, nullptr));
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
  return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
  return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
  return FALSE;
}
