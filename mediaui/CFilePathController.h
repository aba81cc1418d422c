// Ties a path field and its browse button to a file: shows the path, stores a typed one, and
// lets the user pick a file or a folder with the filters of the container kind it is for.
#pragma once

#include "CListener.h"
#include "MediaKinds.h"
#include "afx.h"

class CEntryField;
class CFilePrompter;
class CPersistFile;

class CFilePathController : public CListener {
public:
  // Media flags: which files an open prompt for any container lists.
  enum { kVideoFiles = 1, kAudioFiles = 2 };

  explicit CFilePathController(bool open = false) : mOpenFile(open) {}
  ~CFilePathController() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();

  void SetControls(CEntryField* path, CButton* browse);
  // Always fills the controls, also for the record already bound: a page or dialog made again
  // around it has new windows.
  void SetObject(CPersistFile* file);
  // Read at the next prompt.
  void SetOpenFile(bool open) { mOpenFile = open; }
  void SetIsDirectory(bool directory) { mIsDirectory = directory; }
  void SetSplitterType(ESplitterType type) { mSplitterType = type; }
  void SetMediaType(long media) { mMediaType = media; }

  void ReflectFilePath();
  void EnterFilePath();
  void PromptFilePath();
  void FillPrompter(CFilePrompter& prompter);

private:
  // The chosen path goes through the field, as if typed.
  void EnterChosenPath(const char* path);

  bool mOpenFile;
  bool mIsDirectory = false;
  ESplitterType mSplitterType = kSplitterAvi;
  long mMediaType = kVideoFiles;
  CPersistFile* mFile = nullptr;
  CEntryField* mPathField = nullptr;
  CButton* mBrowseButton = nullptr;
};
