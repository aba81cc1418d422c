// Chooses a folder with the folder browser.
#pragma once

#include "CString.h"
#include "windows.h"

class CDirectoryPrompter {
public:
  CDirectoryPrompter() = default;
  CDirectoryPrompter(const CDirectoryPrompter& other) = default;
  CDirectoryPrompter& operator=(const CDirectoryPrompter& other) = default;
  virtual ~CDirectoryPrompter() = default;

  // An empty title shows "Browse...".
  void SetTitle(const char* title) { mTitle = title; }
  // The folder the browser opens on; empty for none.
  void SetDefaultPath(const char* path) { mDefaultPath = path; }
  CString& GetDefaultPath() { return mDefaultPath; }
  void EnableCreate(bool create) { mCreate = create; }
  CString& GetPath() { return mPath; }

  // True when the user chose a folder, which GetPath then answers.
  bool Prompt();
  bool PromptSaveAs();
  bool PromptOpen();

private:
  static int SelectDefault(HWND window, UINT message, LPARAM lParam, LPARAM data);

  CString mTitle;
  CString mDefaultPath;
  bool mCreate = false;
  CString mPath;
};
