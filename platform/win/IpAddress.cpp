/*
 * Implements the IP address control as a single line edit whose text is the address. Setting an
 * address writes dotted text, and reading it or testing for blank parses that text again, so no
 * separate number has to be kept in step.
 */
#include "ControlSupport.h"
#include "win_commctrl.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStringList>

using namespace QzControls;

namespace {

// Four fields of 0 to 255 separated by dots; a field may be left blank.
QWidget* CreateIpAddress(HWND, QWidget* parent)
{
  auto* edit = new QLineEdit(parent);
  // Leading zeros such as 01 do not match, and the final question mark is what permits a blank
  // field.
  QString field = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?";
  edit->setValidator(
    new QRegularExpressionValidator(QRegularExpression(field + "(\\." + field + "){0,3}"), edit));
  return edit;
}

// The fields that are filled in, and the address with blank fields read as 0.
int ReadAddress(const QString& text, DWORD& address)
{
  QStringList fields = text.split('.');
  int filled = 0;
  address = 0;
  // Missing and blank fields both count as 0. The text "10..3" has two filled fields and gives
  // 0x0A000300.
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    int value = i < fields.size() ? fields[i].toInt(&ok) : 0;
    // The range is tested again here because QLineEdit::setText does not apply the validator, so
    // WM_SETTEXT can bring in a field such as 300.
    if (ok && value >= 0 && value <= 255)
      ++filled;
    else
      value = 0;
    address |= DWORD(value) << (24 - 8 * i);
  }
  return filled;
}

LRESULT IpAddressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* edit = WidgetOf<QLineEdit>(window);
  if (!edit)
    return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
  case IPM_CLEARADDRESS: {
    StFromCode fromCode(window);
    edit->clear();
    return 0;
  }
  case IPM_SETADDRESS: {
    StFromCode fromCode(window);
    DWORD address = DWORD(lParam);
    edit->setText(QString("%1.%2.%3.%4")
                    .arg(address >> 24)
                    .arg((address >> 16) & 0xFF)
                    .arg((address >> 8) & 0xFF)
                    .arg(address & 0xFF));
    return 0;
  }
  case IPM_GETADDRESS: {
    DWORD address = 0;
    int filled = ReadAddress(edit->text(), address);
    // The address is optional; the count of filled fields is returned either way.
    if (lParam)
      *reinterpret_cast<DWORD*>(lParam) = address;
    return filled;
  }
  case WM_SETTEXT: {
    StFromCode fromCode(window);
    edit->setText(TextParam(lParam));
    return TRUE;
  }
  case WM_GETTEXT:
    return CopyText(edit->text(), wParam, lParam);
  case WM_GETTEXTLENGTH:
    return edit->text().toUtf8().size();
  case IPM_ISBLANK: {
    DWORD address = 0;
    return ReadAddress(edit->text(), address) == 0;
  }
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

// Initialising this constant registers the control, before any window of the class can be created
// from main.
const bool sIpAddressRegistered = [] {
  BuiltIn(WC_IPADDRESS, IpAddressProc, CreateIpAddress);
  return true;
}();

} // namespace
