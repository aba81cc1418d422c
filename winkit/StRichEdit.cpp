/*
 * Constructing a guard calls AfxInitRichEdit; its end releases nothing.
 */
#include "StRichEdit.h"

#include "afx.h"

StRichEdit::StRichEdit()
{
  AfxInitRichEdit();
}
