// A list view that is the top display of a display tree: one row per item of the displayed
// object's list, kept in step with the list's additions and removals. A row's handle is its
// index and its item data the row's display. The user's row selection becomes the tree's
// selection (broadcast kSelectionChanged), label edits go to the row's display, and tool
// tips are asked for cell by cell. Derived controls supply the columns, texts and images.
#pragma once

#include "CListCtrl.h"
#include "CTopObjectDisplay.h"

class CObjectListControl : public CListCtrl, public CTopObjectDisplay {
public:
  CObjectListControl();
  ~CObjectListControl() override;

  // Inserts the columns; runs on every Refresh.
  virtual void CreateListHeaders() {}
  // The bitmap resource of the row images (a strip of cx by cy images; both come in as 48),
  // or 0 for none.
  virtual UINT GetImageListResource(int&, int&) { return 0; }
  virtual CString GetObjectText(CPersistObject* object, int column, bool toolTip);
  virtual long GetObjectImage(CPersistObject*) { return 0; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The tool of a cell: id ((row + 1) << 16) | (column + 1), its text asked for later.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  long CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* object, int index) override;
  void DisposeChildDisplayHandle(CObjectDisplay* child) override;
  void DisplayChanged(CObjectDisplay* display) override;
  // Columns and rows are made again.
  void Refresh() override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;
  long GetChildDisplayHandle(CObjectDisplay* child) override;
  using CTopObjectDisplay::Select;
  // Selects the tree's display and shows its row selected and focused, the others not.
  void Select(CObjectDisplay* display) override;

  // The first row whose item data is the display, or -1.
  int GetListIndex(CObjectDisplay* display) const;
  CObjectDisplay* GetListDisplay(int row) const;
  void RemoveListHeaders();
  void SetupImageList();
  // The cell under the point: its row, column and rectangle; false when there is none.
  bool GetCellRect(CPoint& point, CRect& rect, int& row, int& column) const;
  // For TTN_NEEDTEXTA and TTN_NEEDTEXTW, which derived controls enter in their maps.
  BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
  // The edited text goes to the row's display, null when the edit was cancelled.
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

private:
  static const int kToolTipBytes = 520;

  CImageList mImageList;
  // Holds the last tool tip's text until the tool-tip control has read it, in either form.
  union {
    char narrow[kToolTipBytes];
    WCHAR wide[kToolTipBytes / sizeof(WCHAR)];
  } mToolTipText;
};
