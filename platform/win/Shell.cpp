/*
 * Opens a web address or an existing file through the desktop's default handler and answers in
 * ShellExecute's style, where a value above 32 means success.
 */
#include "win_kernel.h"
#include "win_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

namespace {

HINSTANCE ShellResult(ULONG_PTR code)
{
  return reinterpret_cast<HINSTANCE>(code);
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR target, LPCSTR, LPCSTR, INT)
{
  if (!target || !*target)
    return ShellResult(SE_ERR_FNF);
  if (verb && std::strcmp(verb, "open") != 0)
    return ShellResult(SE_ERR_NOASSOC);
  QString text = QString::fromUtf8(target);
  QUrl url(text, QUrl::StrictMode);
  bool web = url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
  if (!web) {
    if (GetFileAttributesA(target) == INVALID_FILE_ATTRIBUTES)
      return ShellResult(SE_ERR_FNF);
    url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  }
  return ShellResult(QDesktopServices::openUrl(url) ? 42 : SE_ERR_NOASSOC);
}
