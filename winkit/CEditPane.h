// A small word-processor pane: a rich edit control under a tool row of a font-name combo,
// a font-size combo and six bitmap toggles (bold, italic, underline, align left, centre,
// right). The tool row always shows the format of the selection; the format last used is
// remembered in the profile and given to new, empty text.
#pragma once

#include "CBitmapCheckBox.h"
#include "CFontCombo.h"
#include "CFontSizeCombo.h"
#include "CHandle.h"
#include "CPane.h"
#include "CStyledEdit.h"
#include "CTextDefaults.h"

class CEditPane : public CPane {
public:
  enum {
    kFontCombo = 1003,
    kSizeCombo = 1004,
    kBold = 1005,
    kItalic = 1006,
    kUnderline = 1007,
    kAlignLeft = 1008,
    kAlignCenter = 1009,
    kAlignRight = 1010,
    kText = 1011
  };

  CEditPane() = default;

  bool HasSelection();
  void Copy();
  void Clear();
  void Paste();
  void Undo();
  bool CanPaste();
  bool CanUndo();
  void SelectAll();
  void Empty();
  // The focus to the text.
  void ReadyToEdit();
  // The tool row from the selection's format.
  void UpdateControls();
  // Empty data gives the text the remembered format.
  void SetData(CHandle& data, bool rtf);
  // Remembers the selection's format first.
  void GetData(CHandle& data, bool rtf);
  // Applies the remembered format to the whole text and as its default.
  void GetDefault();
  // Remembers the selection's format.
  void SetDefault();
  CRichEditCtrl& GetRichEditCtrl() { return mText; }
  void SetReadOnly(bool readOnly);
  // Writes the whole text to the file, created or truncated; false when the file could not
  // be opened or not all of it was written.
  bool Export(const char* path, bool rtf);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnTextSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnChangeFontName();
  afx_msg void OnChangeFontSize();
  afx_msg void OnUpdateTool(CCmdUI* command);
  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnUnderline();
  afx_msg void OnAlignLeft();
  afx_msg void OnAlignCenter();
  afx_msg void OnAlignRight();
  DECLARE_MESSAGE_MAP()

private:
  bool CreateTool(CBitmapCheckBox& button, const char* caption, const RECT& rect, UINT id, UINT firstBitmap);
  // Focus back to the text and the tool row brought up to date.
  void ToolDone();

  CFontCombo mFontCombo;
  CFontSizeCombo mSizeCombo;
  CBitmapCheckBox mBold;
  CBitmapCheckBox mItalic;
  CBitmapCheckBox mUnderline;
  CBitmapCheckBox mAlignLeft;
  CBitmapCheckBox mAlignRight;
  CBitmapCheckBox mAlignCenter;
  CStyledEdit mText;
  CTextDefaults mDefaults;
};
