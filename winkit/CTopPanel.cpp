/*
 * Connects the File commands to one document object and the path in mFilePath. The handlers settle
 * the path first and then call the virtual SaveData or LoadData, which take it from mFilePath, so
 * a subclass can replace the reading or writing without touching the prompts. New, Open and Save
 * As end in a kDocumentChanged broadcast; a Save to a known path sends none.
 */
#include "CTopPanel.h"

#include "CFilePrompter.h"
#include "UPersistUtils.h"

namespace {

// The path is taken as const char* because Format is variadic: a caller's CString is converted at
// this call.
void ReportFailure(const char* format, const char* path)
{
  CString text;
  text.Format(format, path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTopPanel, CPanel)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNew)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileOpen)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
END_MESSAGE_MAP()

CTopPanel::CTopPanel(unsigned int dialogId, CWnd* parent) : CPanel(dialogId, parent) {}

bool CTopPanel::SaveData()
{
  CPersistObject* object = GetObjectA();
  // A panel without a document reports success, so no failure message appears for it.
  return !object || UPersistUtils::Save(mFilePath, *object);
}

bool CTopPanel::LoadData()
{
  CPersistObject* object = GetObjectA();
  return !object || UPersistUtils::Load(mFilePath, *object);
}

bool CTopPanel::LoadData(const char* path)
{
  CString previous = mFilePath;
  // The path has to change before the call, since LoadData() without arguments reads from
  // mFilePath.
  mFilePath = path;
  bool loaded = LoadData();
  if (!loaded)
    mFilePath = previous;
  // Both steps also follow a failed load, so a listener cannot take kDocumentChanged as proof that
  // another file was read.
  Refresh();
  Broadcast(kDocumentChanged, nullptr, nullptr);
  return loaded;
}

void CTopPanel::OnFileNew()
{
  if (CPersistObject* object = GetObjectA())
    object->Clean();
  // The empty path makes the next Save ask for a name through OnFileSaveAs.
  mFilePath = "";
  Broadcast(kDocumentChanged, nullptr, nullptr);
}

void CTopPanel::OnFileOpen()
{
  CFilePrompter prompter(nullptr);
  prompter.AddFilter(mFilterPattern, mFilterDescription);
  if (!prompter.PromptOpen(false))
    return;
  CString extension;
  CString path = prompter.GetFile(0, extension);
  if (!LoadData(path))
    ReportFailure("The file %s could not be opened.", path);
}

void CTopPanel::OnFileSaveAs()
{
  CFilePrompter prompter(nullptr);
  prompter.AddFilter(mFilterPattern, mFilterDescription);
  if (!prompter.PromptSaveAs())
    return;
  CString extension;
  mFilePath = prompter.GetFile(0, extension);
  if (!SaveData())
    ReportFailure("The file %s could not be saved.", mFilePath);
  Broadcast(kDocumentChanged, nullptr, nullptr);
}

void CTopPanel::OnFileSave()
{
  if (mFilePath.IsEmpty()) {
    OnFileSaveAs();
    return;
  }
  if (!SaveData())
    ReportFailure("The file %s could not be saved.", mFilePath);
}
