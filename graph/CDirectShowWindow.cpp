/*
 * Ties a window to one graph in both directions: SetGraph hands the graph this window and its
 * handle, and the graph's notifications come back as window messages that OnGraphNotify passes to
 * HandleEvent. Dropped files take a separate path, in which ImportPath descends through folders
 * and broadcasts each file until a listener accepts one. Painting fills the client area and draws
 * the optional text over it.
 */
#include "CDirectShowWindow.h"

#include "CDirectShowGraph.h"
#include "CDropFileList.h"
#include "StWaitCursor.h"
#include "UDrawingUtils.h"

BEGIN_MESSAGE_MAP(CDirectShowWindow, CWnd)
ON_MESSAGE(CDirectShowGraph::kNotifyMessage, OnGraphNotify)
ON_WM_PAINT()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CDirectShowWindow::~CDirectShowWindow()
{
  // Unlinks the graph, so that it does not keep a pointer to a destroyed window.
  SetGraph(nullptr);
}

void CDirectShowWindow::SetGraph(CDirectShowGraph* graph)
{
  if (graph == mGraph)
    return;
  // The link is stored first, so the graph's side of it finds it made.
  CDirectShowGraph* old = mGraph;
  mGraph = graph;
  if (old) {
    // The handles are cleared first; the video window is cleared only while it is still this one,
    // so a window that has taken over the graph keeps it.
    old->SetDisplayWindow(nullptr);
    old->SetNotifyWindow(nullptr);
    if (old->GetVideoWindow() == this)
      old->SetVideoWindow(nullptr);
  }
  if (!graph)
    return;
  // A window the graph showed before leaves it first, so it cannot undo what follows.
  graph->SetVideoWindow(this);
  // The handle is read at this moment, so the window must already exist for the graph's messages
  // to reach it.
  graph->SetDisplayWindow(m_hWnd);
  graph->SetNotifyWindow(m_hWnd);
}

bool CDirectShowWindow::ImportPath(CPath* path, CPointerList* list)
{
  if (!path)
    return false;
  if (path->IsDir())
    return ImportPath(static_cast<CDirectoryPath*>(path), list);
  return ImportPath(static_cast<CFilePath*>(path), list);
}

bool CDirectShowWindow::ImportPath(CDirectoryPath* path, CPointerList* list)
{
  if (!path)
    return false;
  // The first accepted file ends the search at every level: if a folder holds two files and the
  // first is taken, the second is never offered.
  for (int i = 0; i < path->GetPathCount(); ++i)
    if (ImportPath(path->GetPath(i), list))
      return true;
  return false;
}

bool CDirectShowWindow::ImportPath(CFilePath* path, CPointerList*)
{
  if (!path)
    return false;
  bool handled = false;
  // Listeners answer by setting the flag through the pointer, which is valid only during the
  // broadcast.
  Broadcast(kFileDropped, static_cast<const char*>(path->GetFilePath()), &handled);
  return handled;
}

LRESULT CDirectShowWindow::OnGraphNotify(WPARAM wParam, LPARAM lParam)
{
  // A notification already in the queue can arrive after the graph was unlinked, and is then
  // dropped.
  if (mGraph)
    mGraph->HandleEvent(UINT(wParam), LONG(lParam));
  return 0;
}

void CDirectShowWindow::OnPaint()
{
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  UDrawingUtils::FillRect(&dc, &client, 0UL);
  if (mDrawText.IsEmpty())
    return;
  dc.SetTextColor(0xFFFFFF);
  CFont* previous = dc.SelectObject(UDrawingUtils::GetFont());
  dc.DrawText(mDrawText, &client, DT_CENTER | DT_BOTTOM | DT_NOCLIP);
  // The old font goes back before the paint context is destroyed, so the shared font is not left
  // selected in it.
  dc.SelectObject(previous);
}

void CDirectShowWindow::OnDropFiles(HDROP drop)
{
  {
    StWaitCursor wait;
    CDropFileList paths(drop);
    for (int i = 0; i < paths.GetPathCount(); ++i)
      if (ImportPath(paths.GetPath(i), nullptr))
        break;
  }
  Default();
  // The window that receives a drop frees it.
  DragFinish(drop);
}
