/*
 * Shows message boxes and file boxes behind the platform's calls and turns the user's choice into
 * the platform's answers. Each call packs its arguments into a QZPROMPT and passes it to QzPrompt,
 * which gives it to the installed handler or, without one, to the Qt dialogs through
 * QzShowPromptDialog. File choices come back in the prompt's paths and filterIndex, and StoreFiles
 * then writes them into the caller's structure, so a handler and the dialog share the same last
 * step. The handler and the last file box error are kept for the whole process.
 */
#include "WindowObject.h"
#include "win_commdlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstring>

namespace {

QZPROMPTPROC sHandler = nullptr;
// Reset at the start of each file box, so 0 after a FALSE answer means that nothing was chosen or
// the prompt failed.
DWORD sLastError = 0;

QWidget* OwnerWidget(HWND owner)
{
  return QzIsLive(owner) && owner->widget ? owner->widget->window() : nullptr;
}

INT_PTR ShowMessageBox(QZPROMPT* prompt)
{
  struct Choice {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
  };
  std::vector<Choice> choices;
  switch (prompt->type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    choices = {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    break;
  case MB_ABORTRETRYIGNORE:
    choices = {{IDABORT, "&Abort", QMessageBox::RejectRole},
               {IDRETRY, "&Retry", QMessageBox::AcceptRole},
               {IDIGNORE, "&Ignore", QMessageBox::AcceptRole}};
    break;
  case MB_YESNOCANCEL:
    choices = {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole},
               {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    break;
  case MB_YESNO:
    choices = {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}};
    break;
  case MB_RETRYCANCEL:
    choices = {{IDRETRY, "&Retry", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    break;
  default:
    choices = {{IDOK, "OK", QMessageBox::AcceptRole}};
    break;
  }
  QMessageBox box(OwnerWidget(prompt->owner));
  box.setWindowTitle(QString::fromUtf8(prompt->caption ? prompt->caption : "Error"));
  box.setText(QString::fromUtf8(prompt->text ? prompt->text : ""));
  switch (prompt->type & MB_ICONMASK) {
  case MB_ICONHAND:
    box.setIcon(QMessageBox::Critical);
    break;
  case MB_ICONQUESTION:
    box.setIcon(QMessageBox::Question);
    break;
  case MB_ICONEXCLAMATION:
    box.setIcon(QMessageBox::Warning);
    break;
  case MB_ICONASTERISK:
    box.setIcon(QMessageBox::Information);
    break;
  default:
    break;
  }
  std::vector<QPushButton*> buttons;
  for (const Choice& choice : choices)
    buttons.push_back(box.addButton(QString::fromUtf8(choice.text), choice.role));
  // The default button sits in bits 8 to 11, counted from 0. MB_YESNO with MB_DEFBUTTON3 (0x200)
  // gives 2, which is clamped to 1, the No button.
  size_t defaultButton = std::min<size_t>((prompt->type & MB_DEFMASK) >> 8, buttons.size() - 1);
  box.setDefaultButton(buttons[defaultButton]);
  box.exec();
  // The buttons were added in the order of the choices, so one index serves both lists.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i])
      return choices[i].id;
  // Closing the box counts as Cancel where there is one, otherwise as the only answer.
  for (const Choice& choice : choices)
    if (choice.id == IDCANCEL)
      return IDCANCEL;
  // Several choices without a Cancel, as in MB_YESNO, still answer IDCANCEL when no button was
  // clicked.
  return choices.size() == 1 ? choices.front().id : IDCANCEL;
}

// The filter pairs of a file box as Qt name filters: "Description (patterns)".
QStringList NameFilters(LPCSTR filter)
{
  QStringList filters;
  // The list is pairs of zero-terminated strings, ended by an empty one. "Text\0*.txt;*.log\0\0"
  // becomes "Text (*.txt *.log)". A last description without patterns is dropped.
  while (filter && *filter) {
    QString description = QString::fromUtf8(filter);
    filter += std::strlen(filter) + 1;
    if (!*filter)
      break;
    QString patterns = QString::fromUtf8(filter).replace(';', ' ');
    filter += std::strlen(filter) + 1;
    QString suffix = " (" + patterns + ")";
    // A description that already shows its patterns, such as "Text (*.txt)", is not given them
    // twice.
    filters << (description.endsWith("(" + patterns + ")") ? description : description + suffix);
  }
  return filters;
}

INT_PTR ShowFileBox(QZPROMPT* prompt)
{
  // The details must point to an OPENFILENAME, as FileBox arranges; they are used without a null
  // check.
  auto* box = static_cast<OPENFILENAME*>(prompt->details);
  bool save = prompt->kind == QZPROMPT_SAVEFILE;
  QFileDialog dialog(OwnerWidget(prompt->owner), QString::fromUtf8(prompt->caption ? prompt->caption : (save ? "Save As" : "Open")));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (save)
    dialog.setFileMode(QFileDialog::AnyFile);
  else
    dialog.setFileMode(box->Flags & OFN_ALLOWMULTISELECT ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (!(box->Flags & OFN_OVERWRITEPROMPT))
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters = NameFilters(box->lpstrFilter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // nFilterIndex counts from 1, and 0 is taken as 1. An index past the end selects the last
    // filter.
    int index = int(box->nFilterIndex ? box->nFilterIndex : 1) - 1;
    dialog.selectNameFilter(filters.value(std::clamp(index, 0, int(filters.size()) - 1)));
  }
  if (box->lpstrDefExt && *box->lpstrDefExt)
    dialog.setDefaultSuffix(QString::fromUtf8(box->lpstrDefExt));
  if (box->lpstrInitialDir)
    dialog.setDirectory(QString::fromUtf8(box->lpstrInitialDir));
  if (box->lpstrFile && box->lpstrFile[0])
    dialog.selectFile(QString::fromUtf8(box->lpstrFile));
  if (dialog.exec() != QDialog::Accepted)
    return FALSE;
  for (const QString& file : dialog.selectedFiles())
    prompt->paths.push_back(file.toStdString());
  // Back to counting from 1: the third filter gives 3, and a filter not found in the list gives 1.
  prompt->filterIndex = DWORD(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())) + 1);
  return !prompt->paths.empty();
}

// Writes the chosen files into the box's buffer: one full path, or the folder and then each
// name when several were chosen.
BOOL StoreFiles(OPENFILENAME* box, const QZPROMPT& prompt, bool defaultExtension)
{
  // Works on a copy, so the prompt's paths stay as chosen. There must be at least one path, which
  // FileBox checks first.
  std::vector<std::string> paths = prompt.paths;
  if (defaultExtension && box->lpstrDefExt && *box->lpstrDefExt) {
    for (std::string& path : paths) {
      size_t slash = path.find_last_of('/');
      std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      // Only the file name is searched for a dot: "/a.b/report" with "txt" becomes
      // "/a.b/report.txt".
      if (name.find('.') == std::string::npos)
        path += std::string(".") + box->lpstrDefExt;
    }
  }
  std::string result;
  if (paths.size() == 1) {
    result = paths.front();
    result.push_back(0);
  } else {
    // The folder is taken from the first path alone, so the chosen files are expected to share it.
    // "/d/a.txt" and "/d/b.txt" give "/d\0a.txt\0b.txt\0\0".
    std::string folder = paths.front().substr(0, paths.front().find_last_of('/'));
    result = folder;
    result.push_back(0);
    for (const std::string& path : paths) {
      result += path.substr(path.find_last_of('/') + 1);
      result.push_back(0);
    }
  }
  // The second zero ends the list, for a single path as well, and it counts towards the size the
  // buffer needs.
  result.push_back(0);
  if (!box->lpstrFile || result.size() > box->nMaxFile) {
    // The platform reports the size it needs in the first bytes of the buffer.
    if (box->lpstrFile && box->nMaxFile >= 2) {
      // The size is reported in 16 bits, so larger ones are capped at 0xFFFF instead of wrapping.
      WORD needed = WORD(std::min<size_t>(result.size(), 0xFFFF));
      std::memcpy(box->lpstrFile, &needed, sizeof(needed));
    }
    sLastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(box->lpstrFile, result.data(), result.size());
  // A handler may leave filterIndex at 0, and the box then keeps the index it had.
  box->nFilterIndex = prompt.filterIndex ? prompt.filterIndex : box->nFilterIndex;
  if (paths.size() == 1) {
    size_t slash = paths.front().find_last_of('/');
    size_t offset = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = paths.front().find_last_of('.');
    box->nFileOffset = WORD(offset);
    // For "/d/a.txt" the name starts at 3 and the extension at 5. Without an extension, or with
    // only a leading dot as in ".rc", the offset points at the closing zero.
    box->nFileExtension = WORD(dot != std::string::npos && dot > offset ? dot + 1 : paths.front().size());
    if (box->lpstrFileTitle && box->nMaxFileTitle > 0) {
      std::string title = paths.front().substr(offset);
      size_t length = std::min<size_t>(title.size(), box->nMaxFileTitle - 1);
      std::memcpy(box->lpstrFileTitle, title.data(), length);
      box->lpstrFileTitle[length] = 0;
    }
  } else {
    // The zero after the folder takes the place of the last slash, so this offset still meets the
    // first name.
    box->nFileOffset = WORD(paths.front().find_last_of('/') + 1);
    box->nFileExtension = 0;
  }
  return TRUE;
}

BOOL FileBox(LPOPENFILENAME box, QZPROMPTKIND kind)
{
  sLastError = 0;
  // A smaller structure size is accepted; only zero or one larger than this OPENFILENAME is
  // refused.
  if (!box || box->lStructSize == 0 || box->lStructSize > sizeof(OPENFILENAME)) {
    sLastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  QZPROMPT prompt{kind, box->hwndOwner, box->lpstrTitle, box->lpstrFile, 0, box, {}, box->nFilterIndex};
  // A nonzero answer without paths counts as nothing chosen, since StoreFiles needs a first path.
  if (!QzPrompt(&prompt) || prompt.paths.empty())
    return FALSE;
  return StoreFiles(box, prompt, true);
}

}  // namespace

QZPROMPTPROC QzSetPromptHandler(QZPROMPTPROC handler)
{
  // The previous handler is returned so that the caller can put it back; null brings back the Qt
  // dialogs.
  return std::exchange(sHandler, handler);
}

INT_PTR QzPrompt(QZPROMPT* prompt)
{
  if (!prompt)
    return 0;
  try {
    // A handler that wants the normal dialog must call QzShowPromptDialog, because QzPrompt would
    // call the handler again.
    return sHandler ? sHandler(prompt) : QzShowPromptDialog(prompt);
  } catch (...) {
    // Exceptions from the handler or the dialog end here, and the caller sees a cancelled prompt.
    return prompt->kind == QZPROMPT_MESSAGEBOX ? IDCANCEL : FALSE;
  }
}

INT_PTR QzShowPromptDialog(QZPROMPT* prompt)
{
  QzEnsureApplication();
  switch (prompt->kind) {
  case QZPROMPT_MESSAGEBOX:
    return ShowMessageBox(prompt);
  case QZPROMPT_OPENFILE:
  case QZPROMPT_SAVEFILE:
    return ShowFileBox(prompt);
  case QZPROMPT_FOLDER:
    return QzShowFolderBox(prompt);
  default:
    return FALSE;
  }
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
  QZPROMPT prompt{QZPROMPT_MESSAGEBOX, owner, caption ? caption : "Error", text ? text : "", type, nullptr, {}, 0};
  return int(QzPrompt(&prompt));
}

BOOL MessageBeep(UINT)
{
  // Without an application object there is no sound, but the answer is still TRUE.
  if (QCoreApplication::instance())
    QApplication::beep();
  return TRUE;
}

BOOL GetOpenFileName(LPOPENFILENAME box)
{
  return FileBox(box, QZPROMPT_OPENFILE);
}

BOOL GetSaveFileName(LPOPENFILENAME box)
{
  return FileBox(box, QZPROMPT_SAVEFILE);
}

DWORD CommDlgExtendedError()
{
  return sLastError;
}
