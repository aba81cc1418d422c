// The file-open and file-save box of the system, with an optional setting that remembers
// the filter the user chose last. A prompter serves one prompt: its selections only grow.
#pragma once

#include "CRegistry.h"
#include "CString.h"

#include <vector>

class CFilePrompter {
public:
  // The memory is not owned and may be null.
  explicit CFilePrompter(CRegistry* filterMemory);
  CFilePrompter(const CFilePrompter&) = delete;
  CFilePrompter& operator=(const CFilePrompter&) = delete;
  virtual ~CFilePrompter() = default;

  // "bmp" becomes the pattern "*.bmp"; a pattern that begins with '*' is kept.
  void AddFilter(const char* pattern, const char* description);
  void SetDefault(const char* name) { mDefault = name; }

  // True when the user pressed OK; the chosen files are added to the selections.
  bool PromptSaveAs();
  // Every file the user picks is returned, however many.
  bool PromptOpen(bool multiple);

  int GetSelectedCount() const { return int(mSelections.size()); }
  CString GetFile(int index, CString& extension);

private:
  struct SFilter {
    CString pattern;
    CString description;
  };
  struct SSelection {
    CString path;
    CString extension;
  };

  std::string FilterText(bool withAllFiles) const;
  CString DefaultExtension() const;
  void Select(const std::vector<std::string>& paths, DWORD filterIndex);

  CRegistry* mFilterMemory;
  std::vector<SFilter> mFilters;
  std::vector<SSelection> mSelections;
  CString mDefault;
};
