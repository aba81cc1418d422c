/*
 * Edits the size and frame rate of the dialog's own setting, mSetting. A committed field reaches
 * ListenToMessage, whose Enter method parses the text and sets the value. The setting's change
 * broadcast reaches Respond, whose Reflect method writes the stored value back into the field.
 */
#include "CResizeVideoDialog.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

BEGIN_MESSAGE_MAP(CResizeVideoDialog, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

CString FieldText(const CEntryField& field)
{
  CString text;
  field.GetWindowText(text);
  return text;
}

// A typed size beyond the field's range is taken at the nearest end, not wrapped round.
unsigned short SizeOf(const CEntryField& field)
{
  // Text without a number counts as 0, "-5" also gives 0, and "70000" gives 65535.
  return (unsigned short)std::clamp(std::atoi(FieldText(field)), 0, int(std::numeric_limits<unsigned short>::max()));
}

void ShowSize(CEntryField& field, unsigned short size)
{
  CString text;
  text.Format("%d", int(size));
  field.SetWindowText(text);
}

} // namespace

CResizeVideoDialog::CResizeVideoDialog(CWnd* parent) : CDialog(kTemplate, parent)
{
  mSetting.AddListener(this);
}

void CResizeVideoDialog::SetSetting(CVideoWriterSetting& setting)
{
  mSetting = setting;
}

void CResizeVideoDialog::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kFrameRateField, mFrameRate);
  DDX_Control(dx, kHeightField, mHeight);
  DDX_Control(dx, kWidthField, mWidth);
}

BOOL CResizeVideoDialog::OnInitDialog()
{
  CDialog::OnInitDialog();
  for (CEntryField* field : {&mWidth, &mHeight, &mFrameRate})
    field->AddListener(this);
  mWidth.SetFocus();
  // The setting was copied in before the fields had windows, so they are filled here without
  // waiting for a broadcast.
  ReflectWidth();
  ReflectHeight();
  ReflectFrameRate();
  // FALSE keeps the focus set on the width field; TRUE would let the dialog manager choose the
  // first control.
  return FALSE;
}

void CResizeVideoDialog::OnClose()
{
  for (CEntryField* field : {&mWidth, &mHeight, &mFrameRate})
    field->RemoveListener(this);
  CDialog::OnClose();
}

bool CResizeVideoDialog::ListenToMessage(long message, const void* p, const void* q)
{
  if (message != CEntryField::kEntryCommitted)
    return CListener::ListenToMessage(message, p, q);
  // The sender is recognized by its address alone, so p must be the address of the field itself.
  if (p == &mWidth)
    EnterWidth();
  else if (p == &mHeight)
    EnterHeight();
  else if (p == &mFrameRate)
    EnterFrameRate();
  return true;
}

bool CResizeVideoDialog::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  switch (what) {
  case CVideoWriterSetting::kWidthChanged:
    ReflectWidth();
    return true;
  case CVideoWriterSetting::kHeightChanged:
    ReflectHeight();
    return true;
  case CVideoWriterSetting::kFrameRateChanged:
    ReflectFrameRate();
    return true;
  default:
    return CListener::Respond(what, broadcaster, a, b);
  }
}

void CResizeVideoDialog::EnterWidth()
{
  mSetting.SetWidth(SizeOf(mWidth));
}

void CResizeVideoDialog::EnterHeight()
{
  mSetting.SetHeight(SizeOf(mHeight));
}

void CResizeVideoDialog::EnterFrameRate()
{
  // Text without a number gives 0.0, and SetFrameRate decides what becomes of it.
  mSetting.SetFrameRate(std::atof(FieldText(mFrameRate)));
}

void CResizeVideoDialog::ReflectWidth()
{
  ShowSize(mWidth, mSetting.GetWidth());
}

void CResizeVideoDialog::ReflectHeight()
{
  ShowSize(mHeight, mSetting.GetHeight());
}

void CResizeVideoDialog::ReflectFrameRate()
{
  CString text;
  // Two decimals are shown, so a rate of 23.976 reads "23.98", and committing that text enters
  // 23.98.
  text.Format("%.2f", mSetting.GetFrameRate());
  mFrameRate.SetWindowText(text);
}
