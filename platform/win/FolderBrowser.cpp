/*
 * Lets the user pick a folder in a Qt dialog and returns it as an item list that holds nothing but
 * the path's text. SHBrowseForFolder first runs the caller's callback against a hidden window to
 * learn where to start, then puts everything into a QZPROMPT, hands that to QzPrompt and builds
 * the list from the first path it brings back. QzShowFolderBox shows the dialog for such a prompt
 * and adds the chosen path to it. A list comes from malloc, so it has to go back through ILFree.
 */
#include "ProfileText.h"
#include "WindowObject.h"
#include "win_shell.h"

#include <QFileDialog>

#include <cstdlib>
#include <cstring>
#include <string>

// The path's bytes run on past the one-element array up to a closing zero, so a list is always
// allocated as the path's length plus one.
struct _ITEMIDLIST {
  char path[1];
};

namespace {

// The window the browser's callback talks to: it keeps the folder to open on.
LRESULT BrowserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // A non-zero wParam marks lParam as a path string; with zero it would be an item list, which is
  // left to the default procedure.
  if (message == BFFM_SETSELECTION && wParam && lParam) {
    *reinterpret_cast<std::string*>(GetWindowLongPtr(window, GWLP_USERDATA)) = reinterpret_cast<LPCSTR>(lParam);
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

const char* const kBrowserClass = "QzFolderBrowser";

// The folder the caller's callback selects at BFFM_INITIALIZED, or none.
std::string InitialFolder(LPBROWSEINFO info)
{
  std::string selection;
  if (!info->lpfn)
    return selection;
  // The class is registered on the first call alone, and a failure is remembered too: later calls
  // then get no window and an empty selection.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = BrowserProc;
    wc.lpszClassName = kBrowserClass;
    return RegisterClass(&wc) != 0;
  }();
  HWND browser = registered ? CreateWindowEx(0, kBrowserClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                             nullptr, nullptr)
                            : nullptr;
  if (!browser)
    return selection;
  // The pointer must be in place before the callback runs, because BrowserProc writes through it.
  // The window is destroyed before the string goes out of scope.
  SetWindowLongPtr(browser, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&selection));
  info->lpfn(browser, BFFM_INITIALIZED, 0, info->lParam);
  DestroyWindow(browser);
  return selection;
}

} // namespace

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info)
{
  if (!info)
    return nullptr;
  std::string initial = InitialFolder(info);
  // The prompt only borrows the text of initial, which lives until this function returns.
  QZPROMPT prompt{QZPROMPT_FOLDER, info->hwndOwner, info->lpszTitle, initial.c_str(), info->ulFlags, info, {}, 0};
  if (!QzPrompt(&prompt) || prompt.paths.empty() || prompt.paths.front().empty())
    return nullptr;
  const std::string& path = prompt.paths.front();
  if (info->pszDisplayName) {
    // "/home/music" gives "music". For "/" nothing follows the slash, so the whole path is shown
    // instead.
    std::string name = path.substr(path.find_last_of('/') + 1);
    CopyTextToBuffer(name.empty() ? path : name, info->pszDisplayName, MAX_PATH);
  }
  auto* list = static_cast<LPITEMIDLIST>(std::malloc(path.size() + 1));
  if (list)
    std::memcpy(list->path, path.c_str(), path.size() + 1);
  return list;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path)
{
  if (!list || !path)
    return FALSE;
  // The longest path that fits has MAX_PATH - 1 characters, which leaves room for the closing
  // zero. A longer one yields an empty string rather than a cut path.
  if (std::strlen(list->path) >= MAX_PATH) {
    path[0] = 0;
    return FALSE;
  }
  std::strcpy(path, list->path);
  return TRUE;
}

void ILFree(LPITEMIDLIST list)
{
  std::free(list);
}

INT_PTR QzShowFolderBox(QZPROMPT* prompt)
{
  auto* info = static_cast<LPBROWSEINFO>(prompt->details);
  QWidget* owner = QzIsLive(prompt->owner) && prompt->owner->widget ? prompt->owner->widget->window() : nullptr;
  QFileDialog dialog(owner, QString::fromUtf8(prompt->caption ? prompt->caption : ""));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // Without a new-folder button the box cannot make folders at all.
  if (info && (info->ulFlags & BIF_NONEWFOLDERBUTTON))
    dialog.setOption(QFileDialog::ReadOnly, true);
  if (prompt->text && *prompt->text)
    dialog.setDirectory(QString::fromUtf8(prompt->text));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return FALSE;
  prompt->paths.push_back(dialog.selectedFiles().front().toStdString());
  return TRUE;
}
