// The child window that shows a graph's video: it owns the renderer's window, receives the
// graph's event notification and hands it to the graph, paints black with an optional
// centred text while no video covers it, and offers dropped files to its listeners.
#pragma once

#include "CBroadcaster.h"
#include "CPath.h"
#include "afx.h"

class CDirectShowGraph;

class CDirectShowWindow : public CWnd, public CBroadcaster {
public:
  // Broadcast for each dropped file offered: p the path (const char*), q a bool* that a
  // listener taking the file sets.
  enum { kFileDropped = 21773488 };

  CDirectShowWindow() = default;
  // Leaves its graph, so the graph never keeps a pointer to a window that went.
  ~CDirectShowWindow() override;

  void SetDrawText(const char* text) { mDrawText = text; }
  CDirectShowGraph* GetGraph() const { return mGraph; }
  void SetGraph(CDirectShowGraph* graph);

  // The list is passed along and not used.
  bool ImportPath(CPath* path, CPointerList* list);
  bool ImportPath(CDirectoryPath* path, CPointerList* list);
  bool ImportPath(CFilePath* path, CPointerList* list);

protected:
  afx_msg LRESULT OnGraphNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnDropFiles(HDROP drop);
  DECLARE_MESSAGE_MAP()

private:
  CString mDrawText;
  CDirectShowGraph* mGraph = nullptr;
};
