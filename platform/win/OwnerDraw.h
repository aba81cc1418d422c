// Owner drawing on Qt: the parent paints an item through a DC of the layer on the Qt
// painter of the control or of the list row, and answers for the items' heights, order and
// release (WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM).
#pragma once

#include "WindowObject.h"
#include "win_ownerdraw.h"

class QAbstractButton;
class QComboBox;

namespace QzOwnerDraw {

bool IsOwnerDrawnCombo(HWND window);
// An owner-drawn combo without CBS_HASSTRINGS: its items are data only.
bool HasNoStrings(HWND window);
// The item's data, CB_ERR for an index out of range.
ULONG_PTR ItemData(QComboBox* combo, int index);
// WM_DRAWITEM to the parent for one item painted into `area` of the painter.
void DrawItem(HWND window, QPainter* painter, UINT type, UINT itemID, UINT state, const QRect& area, ULONG_PTR data);
QAbstractButton* CreateButton(HWND window, QWidget* parent);
// Hands the list rows to the parent and asks the height of the rows (at WM_CREATE).
void SetUpCombo(HWND window, QComboBox* combo);
// Asks the height of an item added to a CBS_OWNERDRAWVARIABLE combo.
void MeasureItem(HWND window, QComboBox* combo, int index);
// Where a sorted combo without strings puts new data, by the parent's WM_COMPAREITEM.
int SortedIndex(HWND window, QComboBox* combo, ULONG_PTR data);
// The first item after `start`, wrapping, whose data is `data`; CB_ERR when none.
int FindData(QComboBox* combo, int start, ULONG_PTR data);
// WM_DELETEITEM for each item from `first` on whose data is not 0.
void DeleteItems(HWND window, QComboBox* combo, int first, int count);

} // namespace QzOwnerDraw
