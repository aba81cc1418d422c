// A list view over the displayed object's list of files: files are added from a file
// prompt or by dropping files and folders on the list (its window must accept dropped
// files), folders imported depth first, every refused file named in one message; the
// selected item is removed, or all of them. Derived lists decide which files they take.
#pragma once

#include "CObjectListControl.h"
#include "CPath.h"

class CFilePrompter;

class CFileListControl : public CObjectListControl {
public:
  ~CFileListControl() override = default;

  // Adds the file as the last item; false when it is refused.
  virtual bool AddFile(const char* path) = 0;
  // Prompts for files and imports them.
  virtual void Add() = 0;
  // Removes and deletes the selected item.
  virtual void Remove();
  // Removes and deletes every item, the last first.
  virtual void Clear();
  // One message box that names every rejected file; none for a null or empty list.
  virtual void InformRejectedFiles(CPointerList* rejected);

  // Imports the paths in order, folders depth first; the file paths that are refused are
  // appended to rejected (when given), pointing into the caller's paths.
  void ImportPath(CPointerList* paths, CPointerList* rejected);
  void ImportPath(CPath* path, CPointerList* rejected);
  void ImportPath(CDirectoryPath* folder, CPointerList* rejected);
  void ImportPath(CFilePath* file, CPointerList* rejected);

protected:
  // The message's first line, before the refused names.
  explicit CFileListControl(const char* rejectedHeading);

  // Lets the user choose several files with the prompter's filters and imports them; a
  // cancelled prompt changes nothing.
  void ImportFromPrompt(CFilePrompter& prompter);
  // The item of the selected row when it is in the displayed list, else null.
  CPersistObject* GetSelectedItem();

  afx_msg void OnDropFiles(HDROP drop);

  DECLARE_MESSAGE_MAP()

private:
  CPersistList* GetDisplayedList();
  void ImportFile(CPath* file, CPointerList* rejected);

  const char* mRejectedHeading;
};
