/*
 * Turns dropped or prompted paths into items of the displayed list, and takes items out again. The
 * prompt and the drop handler both go through the ImportPath overloads, which unfold folders and
 * hand single files to ImportFile, where the derived AddFile accepts or refuses them. Refused
 * paths gather as bare pointers that InformRejectedFiles reads, so the paths must outlive the
 * message.
 */
#include "CFileListControl.h"

#include "CDropFileList.h"
#include "CFilePrompter.h"
#include "StWaitCursor.h"
#include "UFileUtils.h"

#include <optional>

BEGIN_MESSAGE_MAP(CFileListControl, CObjectListControl)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFileListControl::CFileListControl(const char* rejectedHeading) : mRejectedHeading(rejectedHeading) {}

void CFileListControl::Remove()
{
  CPersistObject* item = GetSelectedItem();
  if (!item)
    return;
  // The selection is cleared while the item is still alive, and the item leaves the list before it
  // is deleted, so neither is left with a pointer to freed memory.
  SetSelection(nullptr);
  // No null check is needed for the list: GetSelectedItem returns an item only after finding it
  // there.
  GetDisplayedList()->Remove(item);
  delete item;
}

void CFileListControl::Clear()
{
  SetSelection(nullptr);
  CPersistList* list = GetDisplayedList();
  if (!list)
    return;
  // Going from the end keeps the remaining indexes valid: three items are removed as 2, 1, 0.
  for (int i = list->GetItemCount() - 1; i >= 0; --i)
    if (CPersistObject* item = list->GetAt(i)) {
      list->Remove(item);
      delete item;
    }
}

void CFileListControl::InformRejectedFiles(CPointerList* rejected)
{
  if (!rejected || rejected->GetItemCount() == 0)
    return;
  CString text = mRejectedHeading;
  for (int i = 0; i < rejected->GetItemCount(); ++i)
    if (auto* path = static_cast<CPath*>(rejected->GetAt(i)))
      text += CString("\t") + UFileUtils::GetFileNameOnly(path->GetFilePath()).c_str() + "\n";
  AfxMessageBox(text, MB_OK);
}

void CFileListControl::ImportPath(CPointerList* paths, CPointerList* rejected)
{
  if (!paths)
    return;
  // The count is read again each time: importing may reach code that changes the list.
  for (int i = 0; i < paths->GetItemCount(); ++i)
    if (auto* path = static_cast<CPath*>(paths->GetAt(i)))
      ImportPath(path, rejected);
}

void CFileListControl::ImportPath(CPath* path, CPointerList* rejected)
{
  if (!path)
    return;
  // The cast selects the folder overload at compile time; without it the call would come back to
  // this method endlessly.
  if (path->IsDir())
    ImportPath(static_cast<CDirectoryPath*>(path), rejected);
  else
    ImportFile(path, rejected);
}

void CFileListControl::ImportPath(CDirectoryPath* folder, CPointerList* rejected)
{
  if (!folder)
    return;
  for (int i = 0; i < folder->GetPathCount(); ++i)
    ImportPath(folder->GetPath(i), rejected);
}

void CFileListControl::ImportPath(CFilePath* file, CPointerList* rejected)
{
  ImportFile(file, rejected);
}

void CFileListControl::ImportFromPrompt(CFilePrompter& prompter)
{
  if (!prompter.PromptOpen(true))
    return;
  CPointerList files, rejected;
  {
    StWaitCursor wait;
    for (int i = 0; i < prompter.GetSelectedCount(); ++i) {
      CString extension;
      auto* file = new CFilePath;
      file->SetFilePath(prompter.GetFile(i, extension));
      files.Add(file);
    }
    ImportPath(&files, &rejected);
  }
  // The rejected entries are the same objects as in files, so the message comes before the
  // deletion.
  InformRejectedFiles(&rejected);
  for (int i = 0; i < files.GetItemCount(); ++i)
    delete static_cast<CFilePath*>(files.GetAt(i));
}

CPersistObject* CFileListControl::GetSelectedItem()
{
  CObjectDisplay* selection = GetSelection();
  CPersistObject* item = selection ? selection->GetObjectA() : nullptr;
  CPersistList* list = GetDisplayedList();
  return item && list && list->GetIndex(item) >= 0 ? item : nullptr;
}

void CFileListControl::OnDropFiles(HDROP drop)
{
  // An optional lets the wait cursor end before the message box while the dropped paths stay alive
  // until the function returns.
  std::optional<StWaitCursor> wait(std::in_place);
  // The rejected entries point into the drop list, which lasts until they are shown.
  CDropFileList dropped(drop);
  CPointerList rejected;
  for (int i = 0; i < dropped.GetPathCount(); ++i)
    ImportPath(dropped.GetPath(i), &rejected);
  wait.reset();
  InformRejectedFiles(&rejected);
  Default();
  DragFinish(drop);
}

CPersistList* CFileListControl::GetDisplayedList()
{
  return GetList(GetObjectA());
}

void CFileListControl::ImportFile(CPath* file, CPointerList* rejected)
{
  if (file && !AddFile(file->GetFilePath()) && rejected)
    rejected->Add(file);
}
