// The rich edit control with the format operations of the rich-text pane. Every operation
// acts on the current selection; with asDefault the format also becomes the control's
// default format for new text. The whole text moves in and out through a CHandle, as RTF
// or as plain text.
#pragma once

#include "CHandle.h"
#include "afx.h"

class CStyledEdit : public CRichEditCtrl {
public:
  CStyledEdit() = default;

  // The face name and character set of the font; a null font changes nothing.
  void SetFont(const LOGFONT* font, bool asDefault);
  // False when the selection mixes faces or character sets.
  bool GetFont(CString& faceName, unsigned char& charSet);
  void SetSize(long points, bool asDefault);
  // Points, rounded down.
  long GetSize();
  void SetBold(bool bold, bool asDefault);
  void SetItalic(bool italic, bool asDefault);
  void SetUnderline(bool underline, bool asDefault);
  bool GetBold();
  bool GetItalic();
  bool GetUnderline();

  // The argument makes no difference: the selection takes that alignment.
  void SetLeftAlign(bool);
  void SetCenterAlign(bool);
  void SetRightAlign(bool);
  bool GetLeftAlign();
  bool GetCenterAlign();
  bool GetRightAlign();
  // PFA_LEFT, PFA_RIGHT or PFA_CENTER.
  void SetAlignment(unsigned short alignment);
  unsigned short GetAlignment();

  // Replaces the whole content.
  void SetData(CHandle& data, bool rtf);
  // Puts the caret at the end of the text and inserts the bytes there.
  void AppendData(CHandle& data, bool rtf);
  // Empties the handle, then appends the whole content.
  void GetData(CHandle& data, bool rtf);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void Apply(CHARFORMAT& format, bool asDefault);
  void SetEffect(DWORD effect, bool on, bool asDefault);
  bool GetEffect(DWORD effect);
  void StreamFrom(CHandle& data, int format);
};
